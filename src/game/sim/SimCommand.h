#pragma once
#include <iosfwd>
#include "game/sim/SimOptions.h"

namespace Vexbrook {

// `brickmoor sim`: plays the runs, prints the report (the text table, or the JSON with --json -),
// writes the JSON and the plot where asked.
class SimCommand {
public:
    // The exit status: 0; 2 for a bad remote-settings file or an output that cannot be placed;
    // 1 when an output could not be written after the runs.
    static int Run(const SimOptions& options, std::ostream& out);

private:
    static bool CanWrite(const std::filesystem::path& file);
    static bool WriteJson(const std::filesystem::path& file, const std::string& text);
};

}  // namespace Vexbrook
