#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include "GameProcess.h"
#include "InstalledTree.h"

namespace {
namespace fs = std::filesystem;
using testing_support::TempDir;

// An install into a temporary prefix, moved elsewhere afterwards: the game must find its data
// beside its own executable, not where it was built or first installed.
TEST(Install, AMovedInstallPlaysFromItsOwnDataAndSaysSoWhenTheDataIsGone) {
    TempDir dir;
    const fs::path prefix = dir.path() / "prefix", moved = dir.path() / "moved";
    ASSERT_EQ(testing_support::Shell(std::string(CMAKE_COMMAND) + " --install " + BRICKMOOR_BUILD_DIR +
                                         " --prefix " + prefix.string(),
                                     dir.path() / "install.log"),
              0)
        << std::ifstream(dir.path() / "install.log").rdbuf();
    fs::rename(prefix, moved);
    testing_support::ExpectInstalledLayout(moved);

    const std::string game = (moved / "bin/brickmoor").string();
    testing_support::ExpectPlaysAsBuilt(game);

    fs::rename(moved / "share/brickmoor", dir.path() / "elsewhere");
    auto r = testing_support::RunGameAt(game, "", "frames 1\n", dir);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("no game data in \"" + (moved / "share/brickmoor").string() + "\""),
              std::string::npos)
        << r.err;
    r = testing_support::RunGameAt(game, "--assets " + (dir.path() / "elsewhere").string(), "frames 1\n",
                                   dir);
    EXPECT_EQ(r.status, 0) << r.err;
}

}  // namespace
