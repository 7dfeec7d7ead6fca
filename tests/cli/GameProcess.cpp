/*
 * Runs the game as a child process through the shell and gathers its exit status and output from
 * files in the test's folder. The other runners all end in RunProgramAt; the headless ones first
 * write the script to a file and append a redirection to the arguments.
 */
#include "GameProcess.h"

#include <fmt/format.h>
#include <sys/wait.h>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace testing_support {

// Run from dir, so nothing depends on the folder the tests were started in.
GameResult RunProgramAt(const std::string& program, const std::string& args, const TempDir& dir) {
    std::string cmd = "cd " + dir.path().string() + " && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " +
                      program + " --data-dir " + (dir.path() / "data").string() + " " + args + " > " +
                      (dir.path() / "out.txt").string() + " 2> " + (dir.path() / "err.txt").string();
    GameResult r;
    int raw = std::system(cmd.c_str());
    // -1 when the shell did not exit normally, else the status of the last command it ran.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::stringstream out, err;
    out << std::ifstream(dir.path() / "out.txt").rdbuf();
    err << std::ifstream(dir.path() / "err.txt").rdbuf();
    r.out = out.str();
    r.err = err.str();
    return r;
}

GameResult RunProgram(const std::string& args, const TempDir& dir) {
    return RunProgramAt(BRICKMOOR_BIN, args, dir);
}

GameResult RunGameAt(const std::string& program, const std::string& args, const std::string& script,
                     const TempDir& dir) {
    // The temporary stream closes with this statement, so the script is written out before the
    // shell opens it.
    std::ofstream(dir.path() / "script.txt") << script;
    return RunProgramAt(program,
                        "--headless " + args + " --script - < " + (dir.path() / "script.txt").string(), dir);
}

GameResult RunGame(const std::string& args, const std::string& script, const TempDir& dir) {
    return RunGameAt(BRICKMOOR_BIN, args, script, dir);
}

std::string FullBoardButOne() {
    std::string lines = "clear-board\n";
    // A step in x changes the sum by 1, a step in y by 2, so neighbours differ modulo 5: (1, 0)
    // gets 10, (1, 1) gets 12.
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 7; ++y)
            if (x != 2 || y != 0) lines += fmt::format("place {} {} {}\n", x, y, 9 + (x + 2 * y) % 5);
    return lines;
}

}  // namespace testing_support
