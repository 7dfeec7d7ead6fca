#include <gtest/gtest.h>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include "support/game/PlayingSceneFixture.h"

namespace {
uint32_t BigEndian32(const std::string& b, size_t at) {
    return uint32_t(uint8_t(b[at])) << 24 | uint32_t(uint8_t(b[at + 1])) << 16 |
           uint32_t(uint8_t(b[at + 2])) << 8 | uint32_t(uint8_t(b[at + 3]));
}

// The commits in an SQLite write-ahead log: frames of the log's current generation (their salts
// match its header) that close a transaction (they carry the database size after it).
int CommitsInLog(const std::filesystem::path& wal) {
    std::ifstream in(wal, std::ios::binary);
    const std::string b{std::istreambuf_iterator<char>(in), {}};
    constexpr size_t kHeader = 32, kFrameHeader = 24;
    if (b.size() < kHeader) return 0;
    const size_t frame = kFrameHeader + BigEndian32(b, 8);
    int commits = 0;
    for (size_t at = kHeader; at + frame <= b.size(); at += frame) {
        if (b.compare(at + 8, 8, b, 16, 8) != 0) break;
        if (BigEndian32(b, at + 4) != 0) ++commits;
    }
    return commits;
}
}  // namespace

// What one move of the player changes lands in one commit: a kill can never keep half of it.
class CommitTest : public testing_support::PlayingSceneTest {
protected:
    int Commits() { return CommitsInLog(engine().config().dataDir / "prefs.sqlite-wal"); }
};

TEST_F(CommitTest, AShotWithItsChainAndAStoredRunReplacedAreOneCommitEach) {
    Run("start classic\nclear-board\nplace 2 6 2\nplace 2 5 1\nhand 1\nidle");
    const nlohmann::json before = Run("prefs")[0];
    int commits = Commits();
    ASSERT_GT(commits, 0) << "no write-ahead log to count in";

    // A 4 sent under an 8 over a 4 merges upward twice: a new highest block and the stored run.
    Run("shoot 2\nidle");
    EXPECT_EQ(Commits() - commits, 1);
    const nlohmann::json afterShot = Run("prefs")[0];
    EXPECT_NE(afterShot.at("Classic Board Data"), before.at("Classic Board Data"));
    EXPECT_GT(afterShot.value("pref_highest_block_id", 0), before.value("pref_highest_block_id", 0));

    commits = Commits();
    Run("start classic\nidle");
    EXPECT_EQ(Commits() - commits, 1) << "the old run deleted and the new one stored, together";
    const nlohmann::json afterStart = Run("prefs")[0];
    EXPECT_NE(afterStart.at("Classic Board Data"), afterShot.at("Classic Board Data"));
}
