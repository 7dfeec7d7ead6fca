#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include "InstalledTree.h"
#include "support/EngineFixture.h"

namespace {
namespace fs = std::filesystem;
using testing_support::Shell;
using testing_support::TempDir;

std::string Read(const fs::path& file) {
    std::stringstream s;
    s << std::ifstream(file).rdbuf();
    return s.str();
}

// The Debian package of this build, unpacked into a throw-away root as dpkg would install it. The
// dependencies are left out here: dpkg-shlibdeps' scan runs `file` on every one of the package's
// files and takes longer than the rest of the test (`make package` makes the real one).
TEST(Package, TheDebHoldsTheInstallUnderUsrAndItsGamePlays) {
    TempDir dir;
    const fs::path out = dir.path() / "out", root = dir.path() / "root";
    ASSERT_EQ(Shell(std::string(CPACK_COMMAND) + " --config " + BRICKMOOR_BUILD_DIR +
                        "/CPackConfig.cmake -B " + out.string() + " -D CPACK_DEBIAN_PACKAGE_SHLIBDEPS=OFF",
                    dir.path() / "cpack.log"),
              0)
        << Read(dir.path() / "cpack.log");
    fs::path deb;
    for (const auto& entry : fs::directory_iterator(out))
        if (entry.path().extension() == ".deb") deb = entry.path();
    ASSERT_FALSE(deb.empty()) << Read(dir.path() / "cpack.log");
    EXPECT_EQ(deb.filename().string().rfind("brickmoor_", 0), 0u) << deb;

    ASSERT_EQ(Shell("dpkg-deb --field " + deb.string() + " Package Section", dir.path() / "fields"), 0);
    const std::string fields = Read(dir.path() / "fields");
    EXPECT_NE(fields.find("Section: games"), std::string::npos) << fields;

    ASSERT_EQ(Shell("dpkg-deb -x " + deb.string() + " " + root.string(), dir.path() / "x.log"), 0);
    testing_support::ExpectInstalledLayout(root / "usr");
    testing_support::ExpectPlaysAsBuilt(root / "usr/bin/brickmoor");
}

}  // namespace
