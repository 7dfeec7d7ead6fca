/*
 * Judges an installed copy of the game from outside, by its files and by how its program plays.
 * Other programs, the two metadata validators among them, run through one shell helper that sends
 * their output to a log, and a failed validation prints that log. The play check runs one script
 * through the build tree's game and the installed one, then compares chosen fields of the two
 * dumps.
 */
#include "InstalledTree.h"

#include "GameProcess.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <array>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

namespace testing_support {
namespace fs = std::filesystem;

namespace {
// Width and height from a PNG's header (big-endian, after the signature and the chunk header).
std::array<int, 2> PngSize(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    // Zeroed so that a missing or short file leaves zeros where the size should be, and 0 by 0
    // matches none of the icon sizes.
    unsigned char head[24] = {};
    in.read(reinterpret_cast<char*>(head), sizeof head);
    // Bytes 00 00 01 00 give 1 << 16 >> 8, that is 256.
    auto at = [&](int i) { return head[i] << 24 | head[i + 1] << 16 | head[i + 2] << 8 | head[i + 3]; };
    return {at(16), at(20)};
}
}  // namespace

int Shell(const std::string& command, const fs::path& log) {
    int raw = std::system((command + " > " + log.string() + " 2>&1").c_str());
    // A shell ended by a signal has no exit status, and -1 can't be mistaken for one, as those run
    // from 0 to 255.
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

void ExpectInstalledLayout(const fs::path& prefix) {
    const fs::path share = prefix / "share";
    const fs::path data = share / "brickmoor";
    for (const fs::path& file : {
             prefix / "bin/brickmoor",
             prefix / "bin/brickmoor-server",
             data / "templates/Popup/PopupHome.json",
             data / "fonts/DejaVuSans.ttf",
             data / "Sound/Click Button.wav",
             data / "Music/Gameplay Music 1.wav",
             share / "applications/com.vexbrook.brickmoor.desktop",
             share / "icons/hicolor/scalable/apps/com.vexbrook.brickmoor.svg",
             share / "man/man6/brickmoor.6.gz",
             share / "man/man8/brickmoor-server.8.gz",
             share / "doc/brickmoor/copyright",
             share / "doc/brickmoor/changelog.gz",
             share / "doc/brickmoor/examples/brickmoor-server.service",
         })
        EXPECT_TRUE(fs::is_regular_file(file)) << file;
    for (const char* testOnly : {"templates/test", "art/test", "art/test-ui", "anim/test"})
        EXPECT_FALSE(fs::exists(data / testOnly)) << testOnly;
    for (int size : {64, 128, 256, 512}) {
        const std::string dir = std::to_string(size) + "x" + std::to_string(size);
        const fs::path png = share / "icons/hicolor" / dir / "apps/com.vexbrook.brickmoor.png";
        EXPECT_EQ(PngSize(png), (std::array<int, 2>{size, size})) << png;
    }
    // The log lies beside the prefix, not in it, so the parent folder must be writable. Both
    // validators use it in turn, and the second run overwrites the first one's text.
    const fs::path log = prefix.parent_path() / "validate.log";
    const fs::path metainfo = share / "metainfo/com.vexbrook.brickmoor.metainfo.xml";
    EXPECT_EQ(Shell("appstreamcli validate --no-net --pedantic " + metainfo.string(), log), 0)
        << std::ifstream(log).rdbuf();
    const fs::path desktop = share / "applications/com.vexbrook.brickmoor.desktop";
    EXPECT_EQ(Shell("desktop-file-validate " + desktop.string(), log), 0) << std::ifstream(log).rdbuf();
}

void ExpectPlaysAsBuilt(const fs::path& installedGame) {
    const std::string script = "idle\npress btnClassic\nidle\nshoot 2\nidle\ndump\n";
    // A data folder for each game, so that nothing the first run saves can change the second.
    TempDir builtDir, installedDir;
    GameResult built = RunGame("--seed 5", script, builtDir);
    GameResult installed = RunGameAt(installedGame.string(), "--seed 5", script, installedDir);
    // A failed run must end the check here, because parse throws on output that is not JSON. The
    // script dumps once, so each output is a single document.
    ASSERT_EQ(built.status, 0) << built.err;
    ASSERT_EQ(installed.status, 0) << installed.err;
    auto a = nlohmann::json::parse(installed.out), b = nlohmann::json::parse(built.out);
    EXPECT_EQ(a["scene"], "PlayingScene");
    // Not the frame: how long the loading scene waits for its stand-in services may vary.
    for (const char* field : {"board", "hand", "nextId", "state", "tutorial", "popupsAsked"})
        EXPECT_EQ(a[field], b[field]) << field;
}

}  // namespace testing_support
