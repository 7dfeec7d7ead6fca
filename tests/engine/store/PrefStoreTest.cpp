/*
 * Tests a key and value store that answers from memory at once and writes its changes to an SQLite
 * file at the end of a frame, on Commit or on closing. The tests open a store on a scratch folder,
 * change it, and then look at the file through a second store or a plain read-only connection.
 * They also bring on trouble: a killed process, damaged or foreign files, a full disk and a
 * read-only folder. In those cases they check what is logged, what health the store reports and
 * that no change is lost. Log checks need the log emptied beforehand.
 */
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <thread>
#include "engine/core/Log.h"
#include "engine/store/PrefStore.h"
#include "engine/store/SqliteDb.h"
#include "support/EngineFixture.h"
#include "support/ScratchMount.h"

using engine::PrefStore;
using engine::PrefValue;
namespace fs = std::filesystem;

namespace {
// A file that is missing reads as an empty string, just like an empty file. Binary mode keeps the
// bytes exact for comparisons.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The temporary stream closes at the end of the statement, so the bytes are in the file before
// anyone opens it next.
void WriteFile(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// Counting takes the lines out of the log, those that do not match as well, so a second call sees
// only what was logged since.
int CountLines(engine::LogLevel level, const std::string& part) {
    int n = 0;
    for (auto& line : engine::Log::TakeLines())
        if (line.level == level && line.text.find(part) != std::string::npos) ++n;
    return n;
}

// SQLite's -wal and -shm companions may be moved along with a database; they are left out so that
// one damaged store counts as one file.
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
    // Drops what the engine logged while starting, so that counts in the tests begin at zero.
    PrefStoreTest() { engine::Log::TakeLines(); }
    // Neither folder exists at first, so a store opened here has to create them itself.
    fs::path folder() const { return dir_.path() / "nested" / "store"; }
    fs::path file() const { return folder() / "prefs.sqlite"; }
};

TEST_F(PrefStoreTest, SingletonKeepsValuesInTheDataFolderAcrossRelaunches) {
    auto& prefs = engine().Single<PrefStore>();
    prefs.SetInt("coins", 250);
    prefs.SetString("name", "Ada");
    EXPECT_EQ(prefs.file(), engine().config().dataDir / "prefs.sqlite");
    // No Commit comes before this: closing the engine has to write the values. The singleton is
    // fetched again afterwards, as the old reference may no longer be used.
    Restart();
    auto& again = engine().Single<PrefStore>();
    EXPECT_EQ(again.GetInt("coins"), 250);
    EXPECT_EQ(again.GetString("name"), "Ada");
    EXPECT_TRUE(fs::exists(engine().config().dataDir / "prefs.sqlite"));
}

TEST_F(PrefStoreTest, UnusualKeysAndTextsRoundTripThroughTheFile) {
    // The quoted text would break a statement built by pasting strings together. The value with a
    // zero byte is given its length, 3, because a plain literal would end at that byte.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "empty key"},
        {"empty value", ""},
        {"名前", "Ünïcødé ✓ 🎮"},
        {"with\nnewline", "it's \"quoted\"; DROP TABLE prefs; --"},
        {"nul", std::string("a\0b", 3)},
    };
    {
        // The store closes at the end of this block, and that is what writes the values.
        PrefStore store(file());
        for (auto& [key, value] : cases) store.SetString(key, value);
    }
    PrefStore reopened(file());
    for (auto& [key, value] : cases) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(reopened.HasKey(key));
        // The default differs from every stored value, so a lost key cannot pass for the empty
        // text.
        EXPECT_EQ(reopened.GetString(key, "default"), value);
    }
    EXPECT_EQ(reopened.All().size(), cases.size());
}

TEST_F(PrefStoreTest, KeyHoldsOneTypeAtATime) {
    PrefStore store(file());
    store.SetInt("k", 5);
    EXPECT_EQ(store.GetInt("k", 9), 5);
    // A number is not turned into text: asking for the other type gives the default, as if the key
    // were missing.
    EXPECT_EQ(store.GetString("k", "d"), "d");
    store.SetString("k", "five");
    EXPECT_EQ(store.GetInt("k", 9), 9);
    EXPECT_EQ(store.GetString("k", "d"), "five");
    EXPECT_EQ(store.GetInt("missing", -3), -3);
    EXPECT_EQ(store.GetString("missing", "d"), "d");
    // The second store opens while this one is still open, so the changes must be on disk already
    // and cannot wait for the closing.
    store.Commit();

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
        // Set and deleted before anything was written: the pending value must go too. Deleting a
        // key that was never set does no harm.
        store.DeleteKey("b");
        store.DeleteKey("never set");
        EXPECT_FALSE(store.HasKey("b"));
        EXPECT_EQ(store.GetInt("b", -1), -1);
    }
    {
        PrefStore store(file());
        EXPECT_TRUE(store.HasKey("a"));
        EXPECT_FALSE(store.HasKey("b"));
        // The delete and the new key go to disk together and must keep their order, or "after"
        // would be wiped as well.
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
    // The order is by bytes, not by alphabet: B is 0x42, a is 0x61, b is 0x62, and ä starts with
    // 0xC3 in UTF-8.
    std::vector<std::pair<std::string, PrefValue>> want = {
        {"B", PrefValue("y")}, {"a", PrefValue(-7)}, {"b", PrefValue("x")}, {"ä", PrefValue(1)}};
    EXPECT_EQ(got, want);
}

// A change is on disk once committed: a process killed right after keeps it.
TEST_F(PrefStoreTest, CommittedChangesSurviveTheProcessBeingKilledRightAfter) {
    fs::create_directories(folder());
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    // The child opens its own store after the fork, since an SQLite connection must not be carried
    // into a child process.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        PrefStore store(file());
        store.SetInt("coins", 1234);
        store.SetString("name", "Ada");
        store.Commit();
        char done = 'x';
        // The byte goes out after Commit has returned, so the parent cannot kill the child too
        // early. The child leaves by _exit so that it never runs on into the rest of the tests.
        if (write(fds[1], &done, 1) != 1) _exit(1);
        // Waiting here keeps the store's destructor from running, so only Commit can have put the
        // values on disk.
        for (;;) pause();
    }
    // With the parent's writing end closed, a child that dies early ends the pipe: the read
    // returns 0 at once and the test does not sit out the five seconds.
    close(fds[1]);
    pollfd ready{fds[0], POLLIN, 0};
    char c = 0;
    bool signalled = poll(&ready, 1, 5000) == 1 && read(fds[0], &c, 1) == 1;
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(fds[0]);
    // Checked after the child is killed and reaped, so a failure leaves no process behind.
    ASSERT_TRUE(signalled);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    PrefStore reopened(file());
    EXPECT_EQ(reopened.GetInt("coins"), 1234);
    EXPECT_EQ(reopened.GetString("name"), "Ada");
}

namespace {
// A way to spoil the store's file, and whether the store is expected to move that file aside.
struct BadFile {
    const char* name;
    std::function<void(const fs::path&)> make;
    bool setAside;
};

std::string Garbage(size_t n) {
    // A fixed seed: the garbage is the same on every run.
    std::mt19937 rng(7);
    std::string s(n, '\0');
    for (char& ch : s) ch = char(rng());
    return s;
}

void ForeignDatabase(const fs::path& p, const char* sql) {
    engine::SqliteDb db;
    // An ASSERT here leaves only this helper; the calling test goes on with the failure recorded.
    ASSERT_EQ(db.Open(p), 0);
    ASSERT_EQ(db.Exec(sql), 0);
}

// A real store whose pages past the header are overwritten.
void CorruptPages(const fs::path& p) {
    {
        PrefStore store(p);
        // 300 values of 100 bytes fill several pages. Closing the store at the end of the block
        // brings them into the main file.
        for (int i = 0; i < 300; ++i) store.SetString("key" + std::to_string(i), std::string(100, 'v'));
    }
    std::string bytes = ReadFile(p);
    ASSERT_GT(bytes.size(), 12000u);
    // Bytes 4096 to 12287 become 0xff. SQLite's header at the start stays whole, so the damage
    // cannot be told from the header alone.
    bytes.replace(4096, 8192, std::string(8192, '\xff'));
    WriteFile(p, bytes);
}
}  // namespace

TEST_F(PrefStoreTest, DamagedFileIsSetAsideAndAFreshStoreStarts) {
    const std::vector<BadFile> cases = {
        {"garbage bytes", [](const fs::path& p) { WriteFile(p, Garbage(5000)); }, true},
        {"text file", [](const fs::path& p) { WriteFile(p, "coins=5\n"); }, true},
        {"corrupt pages", CorruptPages, true},
        {"another program's database",
         [](const fs::path& p) { ForeignDatabase(p, "CREATE TABLE scores (s)"); }, true},
        {"our table with other columns",
         [](const fs::path& p) { ForeignDatabase(p, "CREATE TABLE prefs (a, b); PRAGMA user_version = 1"); },
         true},
        {"empty file (crash before the first write)", [](const fs::path& p) { WriteFile(p, ""); }, false},
    };
    for (const BadFile& bad : cases) {
        SCOPED_TRACE(bad.name);
        // Starts each case with an empty folder, or files set aside by earlier cases would be
        // counted again.
        fs::remove_all(folder());
        fs::create_directories(folder());
        bad.make(file());
        // Read before the store opens, to prove later that the file set aside holds the same
        // bytes.
        std::string original = ReadFile(file());
        engine::Log::TakeLines();

        PrefStore store(file());
        auto lines = engine::Log::TakeLines();
        // Several texts are looked for in the same lines, so they are taken from the log once;
        // CountLines would empty it at the first question.
        auto count = [&](const char* part) {
            return std::count_if(lines.begin(), lines.end(), [&](const engine::LogLine& l) {
                return l.level == engine::LogLevel::Warning && l.text.find(part) != std::string::npos;
            });
        };
        EXPECT_EQ(count("damaged"), bad.setAside ? 1 : 0);
        // Not a damaged file, but it may stand for lost data: said before it is replaced.
        EXPECT_EQ(count("empty file (0 bytes)"), original.empty() ? 1 : 0);
        auto aside = SetAsideFiles(folder());
        // Must stop the test when it fails, because aside[0] is read next.
        ASSERT_EQ(aside.size(), bad.setAside ? 1u : 0u);
        if (bad.setAside) {
            EXPECT_TRUE(ReadFile(aside[0]) == original) << "the set-aside file differs from the damaged one";
        }
        EXPECT_TRUE(store.All().empty());
        EXPECT_EQ(store.status().health, PrefStore::Health::Ok);
        store.SetInt("coins", 5);
        store.Commit();

        // The replacement must be a sound store: opening it again finds the value and warns of no
        // damage.
        PrefStore reopened(file());
        EXPECT_EQ(reopened.GetInt("coins"), 5);
        EXPECT_EQ(CountLines(engine::LogLevel::Warning, "damaged"), 0);
    }
}

TEST_F(PrefStoreTest, KeepsWorkingInMemoryWhenNoFileCanBeUsed) {
    // A plain file stands where the folder should be, so neither the folder nor a database in it
    // can be made.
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
    constexpr int kThreads = 4, kEach = 20;
    {
        PrefStore store(file());
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back([&store, t] {
                for (int i = 0; i < kEach; ++i) {
                    // Each thread writes keys of its own, such as 3/19, so 4 times 20 must give 80
                    // entries with none overwritten.
                    store.SetInt(std::to_string(t) + "/" + std::to_string(i), i);
                    // Mixes reads into the writes. The answer is ignored, since 0/0 may not be set
                    // yet.
                    store.GetInt("0/0");
                }
            });
        // The threads use the store by reference and must end before the block closes it.
        for (auto& th : threads) th.join();
    }
    PrefStore reopened(file());
    EXPECT_EQ(reopened.All().size(), size_t(kThreads * kEach));
    EXPECT_EQ(reopened.GetInt("3/19"), 19);
}

namespace {
// What another connection finds in the file, as the game would after a restart.
std::map<std::string, PrefValue> OnDisk(const fs::path& p) {
    std::map<std::string, PrefValue> out;
    engine::SqliteDb db;
    // A file that cannot be opened gives an empty map, like an empty table. Read-only mode keeps
    // the check from changing what it looks at.
    if (db.Open(p, engine::SqliteDb::Mode::ReadOnly) != 0) return out;
    db.Run("SELECT key, value FROM prefs", {}, [&](sqlite3_stmt* row) {
        // The value column holds numbers and texts side by side, so the type is asked row by row.
        if (sqlite3_column_type(row, 1) == SQLITE_INTEGER)
            out[engine::SqliteDb::ColumnText(row, 0)] = sqlite3_column_int(row, 1);
        else
            out[engine::SqliteDb::ColumnText(row, 0)] = engine::SqliteDb::ColumnText(row, 1);
    });
    return out;
}

// Drops the order of the list so that it can be compared with what OnDisk returns.
std::map<std::string, PrefValue> AsMap(const std::vector<engine::PrefEntry>& entries) {
    std::map<std::string, PrefValue> out;
    for (auto& e : entries) out[e.key] = e.value;
    return out;
}
}  // namespace

TEST_F(PrefStoreTest, AFramesChangesLandTogetherAtItsEndAndAHoldKeepsAMoveTogether) {
    PrefStore store(file());
    store.SetInt("coins", 10);
    store.SetString("run", "board");
    // Set, deleted and set again within one frame: the last change wins, and the file never shows
    // the steps between.
    store.DeleteKey("run");
    store.SetString("run", "board 2");
    EXPECT_TRUE(OnDisk(file()).empty()) << "nothing is written before the frame ends";
    // Stored tells what is on disk, while GetInt and All include changes still waiting.
    EXPECT_TRUE(store.Stored().empty());
    EXPECT_EQ(store.GetInt("coins"), 10) << "the game reads its change at once";
    StepFrames(1);
    const std::map<std::string, PrefValue> first = {{"coins", 10}, {"run", std::string("board 2")}};
    EXPECT_EQ(OnDisk(file()), first);
    EXPECT_EQ(AsMap(store.Stored()), first);

    // A shot in motion: its changes wait for the board to settle, then go in one commit.
    bool moving = true;
    store.HoldWhile(this, [&] { return moving; });
    store.SetInt("coins", 15);
    StepFrames(5);
    store.SetString("run", "board 3");
    // Even an explicit Commit respects the hold: five frames later the file still shows the first
    // state.
    store.Commit();
    StepFrames(5);
    EXPECT_EQ(OnDisk(file()), first);
    moving = false;
    StepFrames(1);
    EXPECT_EQ(OnDisk(file()),
              (std::map<std::string, PrefValue>{{"coins", 15}, {"run", std::string("board 3")}}));

    // A move that never settles does not keep its changes off the disk for long.
    moving = true;
    store.SetInt("coins", 20);
    engine::Log::TakeLines();
    // The hold has a limit of 600 frames: after 599 the file still has 15, and the next frame
    // writes 20 and logs one warning.
    StepFrames(599);
    EXPECT_EQ(std::get<int>(OnDisk(file())["coins"]), 15);
    StepFrames(1);
    EXPECT_EQ(std::get<int>(OnDisk(file())["coins"]), 20);
    EXPECT_EQ(CountLines(engine::LogLevel::Warning, "has held its changes"), 1);
    // The condition refers to the local variable moving, which is gone before the store, declared
    // earlier, closes. An empty condition takes the hold away in time.
    store.HoldWhile(this, {});
}

// Written by a newer version of the game: read and shown, never changed, never set aside.
TEST_F(PrefStoreTest, ANewerVersionsStoreIsReadAndNeverChanged) {
    // ForeignDatabase opens the file directly, so the folder has to be there first.
    fs::create_directories(folder());
    ForeignDatabase(file(),
                    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
                    "INSERT INTO prefs VALUES ('Coin', 250); PRAGMA user_version = 2");
    const std::string original = ReadFile(file());
    {
        PrefStore store(file());
        EXPECT_EQ(store.status().health, PrefStore::Health::ReadOnly);
        EXPECT_EQ(store.status().fault, engine::PrefFault::NewerVersion);
        EXPECT_EQ(CountLines(engine::LogLevel::Warning, "newer version"), 1);
        EXPECT_EQ(store.GetInt("Coin"), 250);
        // The session can change its own view, but neither the frame's end nor Commit may write
        // it: the game reads 300 while Stored still gives 250.
        store.SetInt("Coin", 300);
        StepFrames(1);
        store.Commit();
        EXPECT_EQ(store.GetInt("Coin"), 300);
        EXPECT_EQ(std::get<int>(AsMap(store.Stored())["Coin"]), 250);
    }
    // Checked after the block, so closing the store with a change still pending is covered as
    // well.
    EXPECT_TRUE(SetAsideFiles(folder()).empty());
    EXPECT_TRUE(ReadFile(file()) == original) << "a newer version's file was changed";
}

namespace {
// A fault of the folder, brought on and taken away again.
struct FolderFault {
    const char* name;
    std::function<void(testing_support::ScratchMount&)> bringOn, takeAway;
    // The reason the store must report while the fault lasts.
    engine::PrefFault fault;
};

const std::vector<FolderFault>& FolderFaults() {
    using M = testing_support::ScratchMount;
    static const std::vector<FolderFault> faults = {
        {"full disk", [](M& m) { m.Fill(); }, [](M& m) { m.Free(); }, engine::PrefFault::DiskFull},
        {"read-only folder", [](M& m) { m.SetReadOnly(true); }, [](M& m) { m.SetReadOnly(false); },
         engine::PrefFault::NotWritable},
    };
    return faults;
}

// 524288 bytes: room for these small stores and the 20000-byte texts, until Fill takes up the
// rest.
constexpr size_t kScratchBytes = 512 * 1024;
}  // namespace

// The disk fills during play: the store says so once, keeps the changes, and writes every one of
// them once there is space, with the next change or when the game closes. (A folder cannot turn
// read-only under files open for writing: the system refuses that remount.)
TEST_F(PrefStoreTest, ChangesThatFailOnAFullDiskAreKeptAndWrittenOnceThereIsSpace) {
    for (bool byClosing : {false, true}) {
        SCOPED_TRACE(byClosing ? "written when the store closes" : "written with the next change");
        // Declared outside the store's block, so the store closes while its disk is still there.
        testing_support::ScratchMount disk(folder(), kScratchBytes);
        // Where such a disk cannot be mounted the test is skipped, not failed.
        if (!disk.mounted()) GTEST_SKIP() << disk.whyNot();
        std::vector<PrefStore::Status> told;
        {
            PrefStore store(file());
            store.SetStatusListener([&](const PrefStore::Status& s) { told.push_back(s); });
            store.SetInt("Coin", 100);
            store.SetString("run", "before");
            store.SetInt("gone", 1);
            // A commit that succeeds on a healthy store tells the listener nothing, so the one
            // message counted below is the failure.
            StepFrames(1);

            disk.Fill();
            store.SetInt("Coin", 200);
            store.SetString("run", std::string(20000, 'r'));  // more than the log has room for
            store.DeleteKey("gone");
            StepFrames(1);
            store.SetInt("Free Coin End Time", 7);
            // Another change fails in these frames too, but the health stays the same and the
            // listener is not told again.
            StepFrames(3);
            ASSERT_EQ(told.size(), 1u);
            EXPECT_EQ(told[0].health, PrefStore::Health::Failing);
            EXPECT_EQ(told[0].fault, engine::PrefFault::DiskFull) << told[0].reason;
            EXPECT_EQ(store.status(), told[0]);
            EXPECT_EQ(store.GetInt("Coin"), 200) << "the game goes on with its changes";
            EXPECT_EQ(AsMap(store.Stored()), (std::map<std::string, PrefValue>{
                                                 {"Coin", 100}, {"gone", 1}, {"run", std::string("before")}}))
                << "only what is on disk is shown as stored";

            disk.Free();
            StepFrames(2);
            EXPECT_EQ(told.size(), 1u) << "nothing is tried again without a change";
            if (!byClosing) {
                // This one change makes the store try again, and everything kept since the disk
                // filled goes with it.
                store.SetInt("Rate Star", 5);
                StepFrames(1);
                ASSERT_EQ(told.size(), 2u);
                EXPECT_EQ(told[1].health, PrefStore::Health::Ok);
                EXPECT_EQ(AsMap(store.Stored()), AsMap(store.All()));
            }
        }
        // The missing key "gone" shows that the failed delete was kept and carried out too, like
        // the failed sets.
        std::map<std::string, PrefValue> want = {
            {"Coin", 200}, {"Free Coin End Time", 7}, {"run", std::string(20000, 'r')}};
        if (!byClosing) want["Rate Star"] = 5;
        EXPECT_EQ(OnDisk(file()), want);
    }
}

// A store that cannot be opened for writing (read-only folder, full disk, left by a killed
// process or closed cleanly) is opened read-only: the player's data is there, and once the folder
// can be written the changes of the session land on top of it.
TEST_F(PrefStoreTest, AStoreThatCannotBeWrittenIsReadAndWrittenLater) {
    for (bool killed : {false, true}) {
        const fs::path saved = dir_.path() / (killed ? "killed" : "closed");
        {
            // The folder is source/0 for the store closed cleanly and source/1 for the killed one.
            PrefStore store(dir_.path() / "source" / std::to_string(killed) / "prefs.sqlite");
            store.SetInt("Coin", 100);
            store.SetInt("Is Tutorial Done", 1);
            store.SetString("Classic Board Data", "{\"Life\":1}");
            store.Commit();
            // A copy while it is open is what a killed process leaves: the log not folded in.
            if (killed) fs::copy(store.file().parent_path(), saved);
        }
        // Copied after the block, when the store has closed and its log is folded into the main
        // file.
        if (!killed) fs::copy(dir_.path() / "source" / "0", saved);
        // Makes sure the two copies really differ: only the killed one has a log beside it.
        ASSERT_EQ(fs::exists(saved / "prefs.sqlite-wal"), killed);
        for (const FolderFault& f : FolderFaults()) {
            SCOPED_TRACE(std::string(f.name) + (killed ? ", after a kill" : ", closed cleanly"));
            testing_support::ScratchMount disk(folder(), kScratchBytes);
            if (!disk.mounted()) GTEST_SKIP() << disk.whyNot();
            // Copied before the fault is brought on, because a full or read-only folder would
            // refuse the files.
            fs::copy(saved, folder());
            f.bringOn(disk);
            {
                // Of the four combinations three open read-only and name the fault at once. A
                // killed store on a full disk opens as Ok, and its fault appears at the first
                // write.
                PrefStore store(file());
                // Left by a killed process, the log's index is there: opening needs no space.
                const bool opensWritable = killed && f.fault == engine::PrefFault::DiskFull;
                EXPECT_EQ(store.status().health,
                          opensWritable ? PrefStore::Health::Ok : PrefStore::Health::ReadOnly)
                    << store.status().reason;
                EXPECT_EQ(store.status().fault, opensWritable ? engine::PrefFault::None : f.fault)
                    << store.status().reason;
                EXPECT_EQ(store.GetInt("Coin"), 100);
                EXPECT_EQ(store.GetInt("Is Tutorial Done"), 1);
                EXPECT_EQ(store.GetString("Classic Board Data"), "{\"Life\":1}");
                EXPECT_EQ(store.Stored().size(), 3u);
                // A text this long needs new space, so the write cannot slip into room left in the
                // files.
                store.SetString("Coin", std::string(20000, 'c'));
                StepFrames(1);
                EXPECT_NE(store.status().health, PrefStore::Health::Ok);
                EXPECT_EQ(store.status().fault, f.fault) << store.status().reason;
                // Replaces the long text that failed to be written; 150 is the value that must
                // reach the disk.
                store.SetInt("Coin", 150);
                f.takeAway(disk);
                // Again a new change sets off the attempt, and here it also has to turn a store
                // opened read-only into a writable one.
                store.SetInt("Rate Star", 4);
                StepFrames(1);
                EXPECT_EQ(store.status().health, PrefStore::Health::Ok) << store.status().reason;
            }
            // The two values not touched in this session must still be there beside the new ones.
            EXPECT_EQ(OnDisk(file()),
                      (std::map<std::string, PrefValue>{{"Classic Board Data", std::string("{\"Life\":1}")},
                                                        {"Coin", 150},
                                                        {"Is Tutorial Done", 1},
                                                        {"Rate Star", 4}}));
        }
    }
}
