#include "GameProcess.h"

#include <sys/wait.h>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace testing_support {

GameResult RunGame(const std::string& args, const std::string& script, const TempDir& dir) {
    return RunGameAt(BRICKMOOR_BIN, args, script, dir);
}

GameResult RunGameAt(const std::string& program, const std::string& args, const std::string& script,
                     const TempDir& dir) {
    std::ofstream(dir.path() / "script.txt") << script;
    std::string cmd = "cd " + dir.path().string() + " && " + program + " --headless --data-dir " +
                      (dir.path() / "data").string() + " " + args + " --script - < " +
                      (dir.path() / "script.txt").string() + " > " + (dir.path() / "out.txt").string() +
                      " 2> " + (dir.path() / "err.txt").string();
    GameResult r;
    int raw = std::system(cmd.c_str());
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::stringstream out, err;
    out << std::ifstream(dir.path() / "out.txt").rdbuf();
    err << std::ifstream(dir.path() / "err.txt").rdbuf();
    r.out = out.str();
    r.err = err.str();
    return r;
}

}  // namespace testing_support
