#pragma once
#include <filesystem>
#include <string>

namespace testing_support {

// Runs a shell command quietly (its output goes to log); the exit status, or -1.
int Shell(const std::string& command, const std::filesystem::path& log);

// Checks everything an install puts under prefix (prefix/bin, prefix/share): the programs, the
// game's data with the build's sounds and without the tests' assets, a desktop entry and a
// metainfo file that validate, the icons at their sizes, the man pages and the docs.
void ExpectInstalledLayout(const std::filesystem::path& prefix);

// Plays home and the first shot of the tutorial headless with the installed game, and expects the
// same dump as the game of the build tree gives.
void ExpectPlaysAsBuilt(const std::filesystem::path& installedGame);

}  // namespace testing_support
