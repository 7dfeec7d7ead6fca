// brickmoor: play in a window, or drive the game headless with a script.
#include <CLI/CLI.hpp>
#include "engine/automation/Program.h"
#include "game/app/GameBoot.h"

int main(int argc, char** argv) {
    engine::ProgramOptions options;
    std::string dataDir, assetsDir = BRICKMOOR_ASSETS_DIR, settings;

    CLI::App app{
        "Brickmoor, a drop-and-merge puzzle game.\n"
        "Without options it opens the game in a window. With --script it plays a script of\n"
        "automation commands (see the README), in the window or, with --headless, without one.",
        "brickmoor"};
    app.add_flag("--headless", options.headless,
                 "No window and no sound; fixed 1/60 s frames as fast as possible");
    app.add_option("--data-dir", dataDir, "Player data folder (default: $XDG_DATA_HOME/brickmoor)");
    app.add_option("--seed", options.seed, "Seed of the game's random generator (0: from the clock)");
    app.add_option("--settings", settings, "Deployment settings, a JSON file")->check(CLI::ExistingFile);
    app.add_option("--assets", assetsDir, "Folder of the game's assets")->check(CLI::ExistingDirectory);
    app.add_flag("--verbose", options.verbose, "Write every log line to standard error");
    app.add_option("--script", options.script, "Automation script to run; - reads standard input");
    CLI11_PARSE(app, argc, argv);

    options.dataDir = dataDir;
    options.assetsDir = assetsDir;
    options.settingsFile = settings;
    engine::Program program(options, [](engine::Engine& e) { Vexbrook::Boot(e); });
    return program.Run();
}
