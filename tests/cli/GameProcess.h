#pragma once
#include <string>
#include "support/EngineFixture.h"

namespace testing_support {

struct GameResult {
    int status = -1;
    std::string out, err;
};

// Runs the game headless with the script on standard input, its data in dir; collects both
// outputs and the exit status.
GameResult RunGame(const std::string& args, const std::string& script, const TempDir& dir);
// The same with another copy of the game (an installed one), from the folder dir.
GameResult RunGameAt(const std::string& program, const std::string& args, const std::string& script,
                     const TempDir& dir);

}  // namespace testing_support
