/*
 * Checks that a key/value store of ints and strings, kept in one SQLite file, holds on to its data
 * through restarts, kills, damage and concurrent use. A test usually writes through one PrefStore
 * and then reads through a second one opened on the same path, so a value held just in memory
 * would fail. The helpers work below the store, on raw file bytes and on the log. The log is
 * shared state that is emptied by reading it, so where a test drains it decides which lines a
 * later count can see.
 */
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <thread>
#include "engine/core/Log.h"
#include "engine/store/PrefStore.h"
#include "engine/store/SqliteDb.h"
#include "support/EngineFixture.h"

using engine::PrefStore;
using engine::PrefValue;
namespace fs = std::filesystem;

namespace {
// Binary mode keeps the bytes as they are, which the comparison of damaged files needs. A file
// that can't be opened reads as an empty string.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The stream is a temporary, so it is flushed and closed by the end of the statement and the file
// can be opened by a store straight after.
void WriteFile(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// Takes every pending line, including those that don't match, so a second call counts just what
// was logged since the first.
int CountLines(engine::LogLevel level, const std::string& part) {
    int n = 0;
    for (auto& line : engine::Log::TakeLines())
        if (line.level == level && line.text.find(part) != std::string::npos) ++n;
    return n;
}

// SQLite may keep -wal and -shm companions beside a database. They are skipped so that one damaged
// store counts as one file.
std::vector<fs::path> SetAsideFiles(const fs::path& dir) {
    std::vector<fs::path> out;
    for (auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().starts_with("prefs.sqlite.damaged-") &&
            !e.path().string().ends_with("-wal") && !e.path().string().ends_with("-shm"))
            out.push_back(e.path());
    return out;
}
}  // namespace

class PrefStoreTest : public testing_support::EngineTest {
protected:
    // Drops lines logged while the fixture was set up, so counts in a test start from its own
    // actions.
    PrefStoreTest() { engine::Log::TakeLines(); }
    // Neither level is created here. Tests that open a store straight away therefore also require
    // it to create missing parent folders.
    fs::path folder() const { return dir_.path() / "nested" / "store"; }
    fs::path file() const { return folder() / "prefs.sqlite"; }
};

TEST_F(PrefStoreTest, SingletonKeepsValuesInTheDataFolderAcrossRelaunches) {
    auto& prefs = engine().Single<PrefStore>();
    prefs.SetInt("coins", 250);
    prefs.SetString("name", "Ada");
    EXPECT_EQ(prefs.file(), engine().config().dataDir / "prefs.sqlite");
    Restart();
    // Fetched anew instead of going through the reference taken before the restart, so the values
    // have to come from the relaunched engine's own store.
    auto& again = engine().Single<PrefStore>();
    EXPECT_EQ(again.GetInt("coins"), 250);
    EXPECT_EQ(again.GetString("name"), "Ada");
    EXPECT_TRUE(fs::exists(engine().config().dataDir / "prefs.sqlite"));
}

TEST_F(PrefStoreTest, UnusualKeysAndTextsRoundTripThroughTheFile) {
    // The NUL case passes its length, 3, because a string built from the bare literal would end
    // after "a" and the case would test nothing.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "empty key"},
        {"empty value", ""},
        {"名前", "Ünïcødé ✓ 🎮"},
        {"with\nnewline", "it's \"quoted\"; DROP TABLE prefs; --"},
        {"nul", std::string("a\0b", 3)},
    };
    {
        // The scope closes this store before the next one opens the file.
        PrefStore store(file());
        for (auto& [key, value] : cases) store.SetString(key, value);
    }
    PrefStore reopened(file());
    for (auto& [key, value] : cases) {
        SCOPED_TRACE(key);
        // HasKey tells a stored empty text from a missing key. The fallback "default" equals none
        // of the stored texts, so a lost entry can't pass as a match.
        EXPECT_TRUE(reopened.HasKey(key));
        EXPECT_EQ(reopened.GetString(key, "default"), value);
    }
    // Catches keys that were merged or added on the way: five went in, five must come out.
    EXPECT_EQ(reopened.All().size(), cases.size());
}

TEST_F(PrefStoreTest, KeyHoldsOneTypeAtATime) {
    PrefStore store(file());
    store.SetInt("k", 5);
    EXPECT_EQ(store.GetInt("k", 9), 5);
    // Asking for the other type yields the caller's fallback, with no conversion: the stored 5 is
    // not returned as "5".
    EXPECT_EQ(store.GetString("k", "d"), "d");
    // Writing a text under an int's key replaces the int, so from here on GetInt falls back to 9.
    store.SetString("k", "five");
    EXPECT_EQ(store.GetInt("k", 9), 9);
    EXPECT_EQ(store.GetString("k", "d"), "five");
    EXPECT_EQ(store.GetInt("missing", -3), -3);
    EXPECT_EQ(store.GetString("missing", "d"), "d");

    // The first store is still open, so this also needs its writes to be visible to a second one
    // on the same file.
    PrefStore reopened(file());
    EXPECT_EQ(reopened.GetInt("k", 9), 9);
    EXPECT_EQ(reopened.GetString("k"), "five");
}

TEST_F(PrefStoreTest, DeletesAreDurable) {
    {
        PrefStore store(file());
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        store.SetInt("c", 3);
        store.DeleteKey("b");
        // Deleting a key that isn't there must be harmless and leave the other entries alone.
        store.DeleteKey("never set");
        EXPECT_FALSE(store.HasKey("b"));
        EXPECT_EQ(store.GetInt("b", -1), -1);
    }
    {
        PrefStore store(file());
        EXPECT_TRUE(store.HasKey("a"));
        EXPECT_FALSE(store.HasKey("b"));
        // A write after DeleteAll must survive on its own: the third store below sees "after" and
        // neither "a" nor "c".
        store.DeleteAll();
        EXPECT_TRUE(store.All().empty());
        store.SetInt("after", 4);
    }
    PrefStore store(file());
    ASSERT_EQ(store.All().size(), 1u);
    EXPECT_EQ(store.GetInt("after"), 4);
}

TEST_F(PrefStoreTest, AllListsEntriesSortedByKeyWithTheirTypes) {
    PrefStore store(file());
    store.SetString("b", "x");
    store.SetInt("a", -7);
    store.SetInt("ä", 1);
    store.SetString("B", "y");
    std::vector<std::pair<std::string, PrefValue>> got;
    for (auto& e : store.All()) got.emplace_back(e.key, e.value);
    // The order is by byte, not by alphabet: "B" is 0x42, "a" 0x61, "b" 0x62, and "ä" starts with
    // 0xC3 in UTF-8, so it comes last.
    std::vector<std::pair<std::string, PrefValue>> want = {
        {"B", PrefValue("y")}, {"a", PrefValue(-7)}, {"b", PrefValue("x")}, {"ä", PrefValue(1)}};
    EXPECT_EQ(got, want);
}

// The value is on disk when Set returns: a process killed right after it keeps it.
TEST_F(PrefStoreTest, SetSurvivesTheProcessBeingKilledRightAfter) {
    fs::create_directories(folder());
    // The child writes one byte into this pipe once both Set calls have returned, which tells the
    // parent when it may kill.
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child never leaves this block: it ends through _exit or waits in pause for the kill. The
    // store's destructor thus doesn't run, and nothing but the Set calls can have saved the
    // values.
    if (child == 0) {
        close(fds[0]);
        PrefStore store(file());
        store.SetInt("coins", 1234);
        store.SetString("name", "Ada");
        char done = 'x';
        if (write(fds[1], &done, 1) != 1) _exit(1);
        for (;;) pause();
    }
    // With the parent's write end closed, a child that dies early ends the wait at once: poll
    // reports the hang-up and read returns 0. Otherwise the parent would sit out the 5000 ms.
    close(fds[1]);
    pollfd ready{fds[0], POLLIN, 0};
    char c = 0;
    bool signalled = poll(&ready, 1, 5000) == 1 && read(fds[0], &c, 1) == 1;
    // Killing and reaping come before the assertion on signalled, so a failed handshake leaves no
    // child process behind.
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(fds[0]);
    ASSERT_TRUE(signalled);
    // Proves the child was ended by the kill and didn't exit by itself, which could have given it
    // a chance to clean up.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    PrefStore reopened(file());
    EXPECT_EQ(reopened.GetInt("coins"), 1234);
    EXPECT_EQ(reopened.GetString("name"), "Ada");
}

namespace {
// One way to spoil the file: make writes it at the given path, and setAside tells whether the
// store should move it away or use it in place.
struct BadFile {
    const char* name;
    std::function<void(const fs::path&)> make;
    bool setAside;
};

std::string Garbage(size_t n) {
    // The fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 rng(7);
    std::string s(n, '\0');
    for (char& ch : s) ch = char(rng());
    return s;
}

// Builds a sound SQLite file whose contents don't fit the store. A failed ASSERT leaves just this
// helper, and the calling test goes on.
void ForeignDatabase(const fs::path& p, const char* sql) {
    engine::SqliteDb db;
    ASSERT_EQ(db.Open(p), 0);
    ASSERT_EQ(db.Exec(sql), 0);
}

// A real store whose pages past the header are overwritten.
void CorruptPages(const fs::path& p) {
    {
        // Closed by the scope before the raw bytes are read. The 300 values of 100 characters make
        // 30,000 bytes, well beyond the range overwritten below.
        PrefStore store(p);
        for (int i = 0; i < 300; ++i) store.SetString("key" + std::to_string(i), std::string(100, 'v'));
    }
    std::string bytes = ReadFile(p);
    ASSERT_GT(bytes.size(), 12000u);
    // Replaces bytes 4096 to 12287. The start of the file stays intact, so it still looks like a
    // database and the damage shows up further in.
    bytes.replace(4096, 8192, std::string(8192, '\xff'));
    WriteFile(p, bytes);
}
}  // namespace

TEST_F(PrefStoreTest, DamagedFileIsSetAsideAndAFreshStoreStarts) {
    // The cases run from bytes that aren't a database, through a broken one, to sound ones with
    // the wrong table, version or columns. The empty file differs: SQLite takes it as an empty
    // database, so nothing is set aside and no warning is due.
    const std::vector<BadFile> cases = {
        {"garbage bytes", [](const fs::path& p) { WriteFile(p, Garbage(5000)); }, true},
        {"text file", [](const fs::path& p) { WriteFile(p, "coins=5\n"); }, true},
        {"corrupt pages", CorruptPages, true},
        {"another program's database",
         [](const fs::path& p) { ForeignDatabase(p, "CREATE TABLE scores (s)"); }, true},
        {"a later layout", [](const fs::path& p) { ForeignDatabase(p, "PRAGMA user_version = 9"); }, true},
        {"our table with other columns",
         [](const fs::path& p) { ForeignDatabase(p, "CREATE TABLE prefs (a, b); PRAGMA user_version = 1"); },
         true},
        {"empty file (crash before the first write)", [](const fs::path& p) { WriteFile(p, ""); }, false},
    };
    for (const BadFile& bad : cases) {
        SCOPED_TRACE(bad.name);
        // Removes what the previous case set aside, which would otherwise be counted again.
        fs::remove_all(folder());
        fs::create_directories(folder());
        bad.make(file());
        // Read before the store opens, since opening is what moves the file away.
        std::string original = ReadFile(file());
        // CorruptPages runs a real store, so lines logged during the preparation are dropped
        // before counting.
        engine::Log::TakeLines();

        PrefStore store(file());
        EXPECT_EQ(CountLines(engine::LogLevel::Warning, "damaged"), bad.setAside ? 1 : 0);
        auto aside = SetAsideFiles(folder());
        ASSERT_EQ(aside.size(), bad.setAside ? 1u : 0u);
        if (bad.setAside) {
            // Comparing inside EXPECT_TRUE keeps thousands of binary bytes out of a failure
            // message.
            EXPECT_TRUE(ReadFile(aside[0]) == original) << "the set-aside file differs from the damaged one";
        }
        EXPECT_TRUE(store.All().empty());
        store.SetInt("coins", 5);

        PrefStore reopened(file());
        EXPECT_EQ(reopened.GetInt("coins"), 5);
        // Sees lines logged since the count above, so it proves that the fresh store isn't itself
        // taken for damaged.
        EXPECT_EQ(CountLines(engine::LogLevel::Warning, "damaged"), 0);
    }
}

TEST_F(PrefStoreTest, KeepsWorkingInMemoryWhenNoFileCanBeUsed) {
    // A regular file stands where the folder should be, so no folder can be made there, whatever
    // rights the test runs with.
    WriteFile(dir_.path() / "not-a-folder", "x");
    PrefStore store(dir_.path() / "not-a-folder" / "prefs.sqlite");
    EXPECT_EQ(CountLines(engine::LogLevel::Error, "kept in memory"), 1);
    store.SetInt("coins", 3);
    store.SetString("name", "Ada");
    EXPECT_EQ(store.GetInt("coins"), 3);
    EXPECT_EQ(store.All().size(), 2u);
    store.DeleteKey("coins");
    EXPECT_FALSE(store.HasKey("coins"));
}

TEST_F(PrefStoreTest, ConcurrentWritersFromOtherThreadsAllLand) {
    // Four threads write 20 keys each under their own prefix, "0/0" to "3/19", so 80 distinct
    // entries must be found at the end.
    constexpr int kThreads = 4, kEach = 20;
    {
        PrefStore store(file());
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back([&store, t] {
                for (int i = 0; i < kEach; ++i) {
                    store.SetInt(std::to_string(t) + "/" + std::to_string(i), i);
                    // Mixes reads with the writes. The result is ignored, since thread 0 may not
                    // have written the key yet.
                    store.GetInt("0/0");
                }
            });
        // The threads hold a reference to the store, so they must end before the scope destroys
        // it.
        for (auto& th : threads) th.join();
    }
    PrefStore reopened(file());
    EXPECT_EQ(reopened.All().size(), size_t(kThreads * kEach));
    EXPECT_EQ(reopened.GetInt("3/19"), 19);
}
