// brickmoor: play in a window, or drive the game headless with a script.
#include <CLI/CLI.hpp>
#include <filesystem>
#include <iostream>
#include "engine/automation/Program.h"
#include "game/sim/Policy.h"
#include "game/sim/SimCommand.h"
#include "game/startup/GameBoot.h"

namespace {
// `brickmoor sim`: its options fill sim, and the mode's name goes to simMode.
CLI::App* AddSimCommand(CLI::App& app, Vexbrook::SimOptions& sim, std::string& simMode) {
    // The options write straight into sim and simMode, so both must outlive the parse.
    // capture_default_str reads the values they hold now, which is why the caller sets its
    // defaults before calling.
    CLI::App* simCommand = app.add_subcommand(
        "sim", "Bots play runs of the real game, headless, and report scores, blocks and coins");
    simCommand->add_option("--runs", sim.runs, "Runs to play")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    simCommand->add_option("--mode", simMode, "classic or speed")
        ->check(CLI::IsMember({"classic", "speed"}))
        ->capture_default_str();
    simCommand->add_option("--policy", sim.policy, "How the bot aims: random, greedy or cautious")
        ->check(CLI::IsMember(Vexbrook::Policy::Names()))
        ->capture_default_str();
    simCommand->add_option("--seed", sim.seed, "Seed of the runs; run i plays from a mix of it and i")
        ->capture_default_str();
    simCommand->add_option("--remote-settings", sim.remoteSettings,
                           "Remote-setting values, a JSON object as the remote-settings stand-in reads");
    simCommand->add_option("--jobs", sim.jobs, "Runs played at once, each in a worker process of its own")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    // Zero passes here, unlike for the run and job counts, because it stands for no bound.
    simCommand->add_option("--max-shots", sim.maxShots, "Shots after which a run stops (0: no bound)")
        ->check(CLI::NonNegativeNumber)
        ->capture_default_str();
    simCommand->add_option("--json", sim.json,
                           "Write the report as JSON to this file (- for standard output)");
    simCommand->add_option("--plot", sim.plot,
                           "Draw the score and highest-block distributions into this PNG");
    // Both ends are allowed: 600 is accepted, 601 ends the parse with an error.
    simCommand
        ->add_option("--aim-frames", sim.aimFrames,
                     "Frames the bot takes to aim each shot (what makes speed mode's stone a threat)")
        ->check(CLI::Range(0, 600))
        ->capture_default_str();
    simCommand->add_flag("--ads", sim.ads, "Watch the rewarded videos the popups offer");
    simCommand->add_option("--coins", sim.coins, "Coins the player starts every run with")
        ->check(CLI::NonNegativeNumber)
        ->capture_default_str();
    simCommand->add_flag("--preview", sim.preview,
                         "Buy the next-block preview at the run set-up when affordable");
    // app owns the subcommand; the caller keeps the pointer only to ask, after the parse, whether
    // sim was given.
    return simCommand;
}
// The game's data, found from the program's own place (share/brickmoor beside its bin folder, in
// the build tree as installed), so an installed or moved tree works wherever it lies.
std::filesystem::path DefaultAssetsDir(const char* argv0) {
    // With an error code the lookups report failure instead of throwing, so a failed read of the
    // link falls through to argv0.
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) self = std::filesystem::absolute(argv0, ec);
    // parent_path drops the program's own name, and lexically_normal folds any ".." by text alone.
    // With a relative part of ../share/brickmoor, /opt/b/bin/brickmoor gives
    // /opt/b/share/brickmoor.
    return (self.parent_path() / BRICKMOOR_DATA_FROM_BIN).lexically_normal();
}
}  // namespace

// Declares every option, parses, checks the game data, then either runs the simulation or starts
// the program; the exit code comes from whichever ran.
int main(int argc, char** argv) {
    engine::ProgramOptions options;
    // The assets default must be known before --assets is declared, since the help text shows it.
    std::string dataDir, assetsDir = DefaultAssetsDir(argv[0]).string(), settings;

    CLI::App app{
        "Brickmoor, a drop-and-merge puzzle game.\n"
        "Without options it opens the game in a window. With --script it plays a script of\n"
        "automation commands (see the README), in the window or, with --headless, without one.",
        "brickmoor"};
    app.add_flag("--headless", options.headless,
                 "No window and no sound; fixed 1/60 s frames as fast as possible");
    app.add_option("--data-dir", dataDir, "Player data folder (default: $XDG_DATA_HOME/brickmoor)");
    app.add_option("--seed", options.seed,
                   "Seed of the game's random generator (0: from the device clock's start)");
    app.add_option("--clock", options.clock,
                   std::string("Device clock at start, YYYY-MM-DDTHH:MM:SS local time (headless: ") +
                       engine::Program::kHeadlessClock + " unless given, in UTC)");
    app.add_option("--record", options.record,
                   "Write the session to this file as a driver script that replays it headless");
    app.add_option("--settings", settings, "Deployment settings, a JSON file")->check(CLI::ExistingFile);
    app.add_option("--assets", assetsDir, "Folder of the game's assets")
        ->check(CLI::ExistingDirectory)
        ->capture_default_str();
    app.add_flag("--verbose", options.verbose, "Write every log line to standard error");
    app.add_option("--script", options.script, "Automation script to run; - reads standard input");

    Vexbrook::SimOptions sim;
    // Doubles as the default of --mode, so it must be one of the names that option accepts.
    std::string simMode = "classic";
    CLI::App* simCommand = AddSimCommand(app, sim, simMode);
    // The macro returns from main on a parse error and also after --help, so nothing below runs in
    // either case.
    CLI11_PARSE(app, argc, argv);
    // ExistingDirectory checks only a folder given on the command line, not the default, and any
    // existing folder satisfies it. Looking for templates covers both cases, for the simulation as
    // well as the game.
    if (!std::filesystem::is_directory(std::filesystem::path(assetsDir) / "templates")) {
        std::cerr << "brickmoor: no game data in \"" << assetsDir
                  << "\"; reinstall the game or give the folder with --assets DIR\n";
        return 1;
    }

    // A subcommand converts to true once the parse has met it.
    if (*simCommand) {
        // Two outcomes are enough, as the parse has already refused any name but classic and
        // speed.
        sim.mode = simMode == "speed" ? Vexbrook::GameMode::SPEED : Vexbrook::GameMode::CLASSIC;
        // The assets folder is the one top-level option handed on to the simulation. Its seed is a
        // separate option that goes after the word sim.
        sim.assetsDir = assetsDir;
        return Vexbrook::SimCommand::Run(sim, std::cout);
    }

    // Left out on the command line, the data folder and the settings file arrive here as empty
    // strings.
    options.dataDir = dataDir;
    options.assetsDir = assetsDir;
    options.settingsFile = settings;
    // The boot function is only handed over here; the program calls it with the engine.
    engine::Program program(options, [](engine::Engine& e) { Vexbrook::Boot(e); });
    return program.Run();
}
