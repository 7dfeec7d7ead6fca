#pragma once
#include <string>
#include "support/EngineFixture.h"

namespace testing_support {

struct GameResult {
    int status = -1;
    std::string out, err;
};

// Runs the game with these arguments (a window under SDL's dummy drivers unless they say
// --headless), its data in dir; collects both outputs and the exit status.
GameResult RunProgram(const std::string& args, const TempDir& dir);
// The same with another copy of the game (an installed one).
GameResult RunProgramAt(const std::string& program, const std::string& args, const TempDir& dir);

// Runs the game headless with the script on standard input, its data in dir.
GameResult RunGame(const std::string& args, const std::string& script, const TempDir& dir);
// The same with another copy of the game (an installed one), from the folder dir.
GameResult RunGameAt(const std::string& program, const std::string& args, const std::string& script,
                     const TempDir& dir);

// Board fixtures: a full board in which no two neighbours are equal and none can be spawned (ids
// 9 to 13), with one free cell at (2, 0): the next shot there leaves no move.
std::string FullBoardButOne();

}  // namespace testing_support
