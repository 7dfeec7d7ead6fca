/*
 * Carries out the sim command from settings to exit status. Everything that can be refused early
 * is checked first, then the pool plays the runs, and one report object feeds the table, the JSON
 * and the plot.
 */
#include "game/sim/SimCommand.h"

#include <fmt/format.h>
#include <cstdio>
#include <fstream>
#include <iostream>
#include "game/sim/ProgressBar.h"
#include "game/sim/SimPlot.h"
#include "game/sim/SimPool.h"
#include "game/sim/SimReport.h"
#include "game/sim/SimSettings.h"

namespace Vexbrook {
namespace {
int Refuse(const std::string& why, int status) {
    std::cerr << "brickmoor sim: " << why << "\n";
    return status;
}
}  // namespace

bool SimCommand::CanWrite(const std::filesystem::path& file) {
    // An empty path means the output was not asked for.
    if (file.empty() || file == "-") return true;
    std::error_code ec;
    const std::filesystem::path dir = file.parent_path();
    // A bare file name has an empty parent and so lands in the current folder. With ec given, a
    // failed query counts as false instead of throwing.
    return (dir.empty() || std::filesystem::is_directory(dir, ec)) &&
           !std::filesystem::is_directory(file, ec);
}

bool SimCommand::WriteJson(const std::filesystem::path& file, const std::string& text) {
    std::ofstream f(file, std::ios::binary | std::ios::trunc);
    f << text;
    // Flushing before the test brings out write errors that would otherwise stay hidden in the
    // buffer.
    return bool(f.flush());
}

int SimCommand::Run(const SimOptions& options, std::ostream& out) {
    SimSettings settings;
    if (!options.remoteSettings.empty()) {
        std::string error;
        auto loaded = SimSettings::Load(options.remoteSettings, &error);
        if (!loaded) return Refuse(error, 2);
        settings = std::move(*loaded);
    }
    // Checked before the runs, so that a mistyped folder does not cost a long simulation.
    for (const auto& file : {options.json, options.plot})
        if (!CanWrite(file))
            return Refuse(fmt::format("\"{}\" cannot be written (no such folder)", file.string()), 2);

    // The bar goes to standard error, so output piped from out holds the report alone.
    ProgressBar bar(stderr, options.runs);
    std::vector<RunResult> results =
        SimPool::RunAll(options, settings, [&bar](int done, int) { bar.Update(done); });
    bar.Finish();

    const SimReport report(options, std::move(results));
    const std::string json = report.ToJson().dump(2) + "\n";
    out << (options.json == "-" ? json : report.ToText());
    out.flush();
    if (!options.json.empty() && options.json != "-" && !WriteJson(options.json, json))
        return Refuse("the report could not be written to \"" + options.json.string() + "\"", 1);
    std::string error;
    if (!options.plot.empty() && !SimPlot::Write(report, options.plot, options.assetsDir, &error))
        return Refuse(error, 1);
    return 0;
}

}  // namespace Vexbrook
