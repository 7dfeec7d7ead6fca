// The store contract, run against every store kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <thread>

#include "StoreKinds.h"
#include "server/PostgresConnection.h"
#include "server/StoreAddress.h"

namespace server_tests {
namespace {

using server::PlayerRecord;
using server::ScoreStore;
using server::WindowState;
using server::WriteStatus;

// A change that names the player and raises the classic score, dated by the write.
ScoreStore::Change Named(std::string name, int classic = 0) {
    // Captured by value because the change outlives this call. A score that is not higher keeps
    // its value and its date: 20 at version 2 stores {20, 2}, and a later 10 changes nothing. The
    // change does not set the record's own uid or version; the store fills those in.
    return [name, classic](const PlayerRecord& stored, std::int64_t version, const WindowState&) {
        PlayerRecord next = stored;
        next.uname = name;
        if (classic > next.classic.value) next.classic = {classic, version};
        return next;
    };
}

class ScoreStoreTest : public StoreKindTest {
protected:
    // Every call makes a new store object on the same address. Tests use this to reopen a store or
    // to stand in for a second process.
    std::unique_ptr<ScoreStore> Open() {
        auto store = server::StoreAddress::Open(location_);
        EXPECT_NE(store, nullptr);
        return store;
    }
    void SetUp() override {
        StoreKindTest::SetUp();
        // A skip in the base SetUp only returns from that function, so without this check the
        // address would be requested from a PostgreSQL server that is not installed.
        if (!IsSkipped()) location_ = NewStoreAddress();
    }
    std::string location_;
};

TEST_P(ScoreStoreTest, FreshStoreHoldsNothing) {
    auto state = Open()->ReadSince(0);
    ASSERT_TRUE(state);
    EXPECT_EQ(state->lastVersion, 0);
    EXPECT_EQ(state->window, WindowState{});
    EXPECT_TRUE(state->players.empty());
}

TEST_P(ScoreStoreTest, WritesGetIdsAndVersionsInOrderAndReadBackWhole) {
    auto store = Open();
    std::vector<int> uids;
    for (int i = 0; i < 3; ++i) {
        // The checks sit inside the change because only there can a test see what the store hands
        // over before the write.
        auto change = [&](const PlayerRecord& stored, std::int64_t version, const WindowState&) {
            EXPECT_EQ(stored, PlayerRecord{});  // a new player starts blank
            EXPECT_EQ(version, i + 1);
            return Named("P" + std::to_string(i), 10 * (i + 1))(stored, version, {});
        };
        // The -1 asks for a new player; the id it was given comes back in the record.
        auto r = store->Write(-1, change);
        ASSERT_EQ(r.status, WriteStatus::Stored);
        uids.push_back(r.record.uid);
    }
    // Ids must rise and differ, but gaps between them are allowed.
    EXPECT_TRUE(std::is_sorted(uids.begin(), uids.end()) && std::set(uids.begin(), uids.end()).size() == 3);

    // Every score has its own value and date, so two fields swapped on the way to the database or
    // back would be noticed. The version is 0 until the fourth write gives it one.
    PlayerRecord full{uids[1],    "Full Record 9", {11, 2},           {22, 3}, {33, 4},
                      1700000000, {44, 1},         server::kNoWindow, 0};
    auto r = store->Write(uids[1], [&](const PlayerRecord& stored, std::int64_t version, const WindowState&) {
        EXPECT_EQ(stored.uname, "P1");
        // P1 was the second write, so its 20 is dated with version 2.
        EXPECT_EQ(stored.classic, (server::ScoreEntry{20, 2}));
        PlayerRecord next = full;
        next.version = version;
        return next;
    });
    ASSERT_EQ(r.status, WriteStatus::Stored);
    full.version = 4;
    EXPECT_EQ(r.record, full);

    // P0 has version 1 and is left out, P2 has version 3, and the full record moved from version 2
    // to 4. A player comes back once, in the latest state, however many writes were made.
    auto since = store->ReadSince(2);  // only what a reader at version 2 has not seen
    ASSERT_TRUE(since);
    EXPECT_EQ(since->lastVersion, 4);
    std::map<int, PlayerRecord> byUid;
    for (auto& p : since->players) byUid[p.uid] = p;
    ASSERT_EQ(byUid.size(), 2u);
    EXPECT_EQ(byUid[uids[1]], full);
    EXPECT_EQ(byUid[uids[2]].uname, "P2");
}

TEST_P(ScoreStoreTest, UpdateOfAnUnknownPlayerStoresNothing) {
    auto store = Open();
    // The change must not even run when there is no player to apply it to.
    bool called = false;
    auto r = store->Write(42, [&](const PlayerRecord& s, std::int64_t, const WindowState&) {
        called = true;
        return s;
    });
    EXPECT_EQ(r.status, WriteStatus::UnknownPlayer);
    EXPECT_FALSE(called);
    // A refused write takes no version, so readers have nothing to catch up on.
    EXPECT_EQ(store->ReadSince(0)->lastVersion, 0);
}

TEST_P(ScoreStoreTest, WindowsOnlyMoveForwardAndWritesSeeThem) {
    auto store = Open();
    // The result is the window the store holds afterwards, which need not be the one asked for.
    // Only a higher first number replaces it: {100, 99} leaves {100, 10} as it was.
    EXPECT_EQ(store->AdvanceWindow({100, 10}), (WindowState{100, 10}));
    EXPECT_EQ(store->AdvanceWindow({50, 5}), (WindowState{100, 10}));    // another process was later
    EXPECT_EQ(store->AdvanceWindow({100, 99}), (WindowState{100, 10}));  // the same window moves once
    EXPECT_EQ(store->AdvanceWindow({200, 100}), (WindowState{200, 100}));
    store->Write(-1, [](const PlayerRecord& s, std::int64_t, const WindowState& window) {
        EXPECT_EQ(window, (WindowState{200, 100}));
        PlayerRecord next = s;
        next.uname = "W";
        return next;
    });
    EXPECT_EQ(store->ReadSince(0)->window, (WindowState{200, 100}));
}

TEST_P(ScoreStoreTest, ReopeningKeepsEverything) {
    // Declared outside the block so that it survives the store, which is closed at the end of the
    // block before the file or database is opened again.
    std::optional<server::StoreState> before;
    {
        auto store = Open();
        store->AdvanceWindow({1000, 900});
        for (int i = 0; i < 5; ++i) store->Write(-1, Named("Keep " + std::to_string(i), i * 7));
        before = store->ReadSince(0);
    }
    auto after = Open()->ReadSince(0);
    ASSERT_TRUE(before && after);
    EXPECT_EQ(after->lastVersion, before->lastVersion);
    EXPECT_EQ(after->window, before->window);
    // The order of players in a read is not part of the contract, so both sides are sorted before
    // they are compared. The argument is a copy, which leaves the states themselves alone.
    auto byUid = [](std::vector<PlayerRecord> v) {
        std::sort(v.begin(), v.end(), [](auto& a, auto& b) { return a.uid < b.uid; });
        return v;
    };
    EXPECT_EQ(byUid(after->players), byUid(before->players));
}

TEST_P(ScoreStoreTest, ImportCopiesIntoAnEmptyStoreOnly) {
    server::StoreState source;
    source.window = {5000, 4000};
    // Higher than any player's version, the highest of which is 9. The next write must continue
    // from here with 71, not with 10.
    source.lastVersion = 70;
    for (int uid : {3, 9, 4})
        source.players.push_back(
            {uid, "Imp", {uid * 10, uid}, {}, {}, server::kNoWindow, {}, server::kNoWindow, uid});
    auto store = Open();
    ASSERT_TRUE(store->Import(source));
    auto r = store->Write(-1, Named("After"));
    ASSERT_EQ(r.status, WriteStatus::Stored);
    EXPECT_GT(r.record.uid, 9);           // new ids stay above imported ones
    EXPECT_EQ(r.record.version, 71);      // and versions above theirs
    EXPECT_FALSE(store->Import(source));  // not into a store with players
    auto state = store->ReadSince(0);
    // Three imported players and the one written after them; the refused second import added none.
    EXPECT_EQ(state->players.size(), 4u);
    EXPECT_EQ(state->window, source.window);
}

// Two store objects on one database stand for two server processes. Whatever the interleaving,
// every write gets its own version, and a reader that keeps asking for what came after the last
// version it saw ends up with exactly what the store holds.
TEST_P(ScoreStoreTest, ProcessesSharingADatabaseNeverLoseOrSkipAWrite) {
    // Writers 0 and 2 use the first store, 1 and 3 the second. The reader shares the second with
    // its writers, so one store object is also used by several threads at once.
    std::unique_ptr<ScoreStore> stores[2] = {Open(), Open()};
    constexpr int kWriters = 4, kWrites = 40;
    std::vector<std::int64_t> versions[kWriters];
    std::atomic<bool> writing = true;
    std::map<int, PlayerRecord> seen;
    std::int64_t cursor = 0;
    // The cursor jumps to lastVersion, so a write that became visible later with a lower version
    // would never be fetched, and the comparison at the end would fail. The map and cursor need no
    // lock: the reader thread alone uses them until it is joined.
    auto catchUp = [&] {
        auto changes = stores[1]->ReadSince(cursor);
        ASSERT_TRUE(changes);
        for (auto& p : changes->players)
            if (seen[p.uid].version < p.version) seen[p.uid] = p;
        cursor = changes->lastVersion;
    };
    std::thread reader([&] {
        while (writing) catchUp();
    });
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w) {
        writers.emplace_back([&, w] {
            ScoreStore& store = *stores[w % 2];
            // The registration is a write too, but its version is not recorded. So 4 * 40 = 160
            // versions are collected while the store counts 4 * 41 = 164.
            int uid = store.Write(-1, Named("Writer")).record.uid;
            for (int i = 1; i <= kWrites; ++i) {
                auto r = store.Write(uid, Named("Writer", i));
                ASSERT_EQ(r.status, WriteStatus::Stored);
                versions[w].push_back(r.record.version);
            }
        });
    }
    for (auto& t : writers) t.join();
    // The order matters: the writers finish first, then the reader stops, and one last catch-up
    // fetches what was written after the reader's final round.
    writing = false;
    reader.join();
    catchUp();

    std::set<std::int64_t> all;
    for (auto& v : versions) all.insert(v.begin(), v.end());
    EXPECT_EQ(all.size(), std::size_t(kWriters * kWrites));
    auto state = stores[0]->ReadSince(0);
    // With 164 writes and a last version of 164, no number was left out.
    EXPECT_EQ(state->lastVersion, kWriters * (kWrites + 1));
    ASSERT_EQ(state->players.size(), seen.size());
    for (auto& p : state->players) {
        EXPECT_EQ(seen[p.uid], p);
        // Each writer raised its own player's score from 1 to 40, so a lower value would mean a
        // lost write.
        EXPECT_EQ(p.classic.value, kWrites);
    }
}

BRICKMOOR_ALL_STORE_KINDS(ScoreStoreTest);

// A suite of its own, so that its tests can run for PostgreSQL alone. The tests of the base suite
// are not repeated here.
class PostgresStoreTest : public ScoreStoreTest {};

// The database restarts or a proxy drops the session in the middle of a write: the write fails
// whole, and the store carries on with a new session.
TEST_P(PostgresStoreTest, ASessionLostInAWriteStoresNothingAndTheNextWriteWorks) {
    auto store = Open();
    // A second session beside the store's, used to end the store's session from outside.
    auto admin = server::PostgresConnection::Open(location_);
    ASSERT_TRUE(admin);
    int uid = store->Write(-1, Named("Before")).record.uid;
    // The store calls the change inside its open transaction, so its session is idle in
    // transaction at that moment and matches the query. The admin session is active while it runs
    // the query and does not end itself, and sessions on other databases are left alone.
    auto dropSession = [&](const PlayerRecord& stored, std::int64_t version, const WindowState& w) {
        admin->Run(
            "SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
            "WHERE datname = current_database() AND state LIKE 'idle in transaction%'");
        return Named("Lost", 999)(stored, version, w);
    };
    EXPECT_EQ(store->Write(uid, dropSession).status, WriteStatus::Failed);
    auto next = store->Write(uid, Named("After", 5));
    ASSERT_EQ(next.status, WriteStatus::Stored);
    EXPECT_EQ(next.record.version, 2);  // the lost write's version was never taken
    auto state = store->ReadSince(0);
    ASSERT_EQ(state->players.size(), 1u);
    EXPECT_EQ(state->players[0].uname, "After");
    // The 999 of the failed write must not have left a trace.
    EXPECT_EQ(state->players[0].classic.value, 5);
}

INSTANTIATE_TEST_SUITE_P(Stores, PostgresStoreTest, ::testing::Values(StoreKind::Postgres), StoreKindName);

TEST(SqliteStoreTest, DamagedFileIsSetAsideAndAFreshOneStarted) {
    testing_support::TempDir dir;
    auto path = dir.path() / "scores.db";
    // The temporary stream is closed at the end of this statement, so all 8192 bytes are on disk
    // before the store opens the file.
    std::ofstream(path) << std::string(8192, 'x');
    auto store = server::StoreAddress::Open("sqlite:" + path.string());
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->Write(-1, Named("Fresh")).status, WriteStatus::Stored);
    int asides = 0;
    // Only the start of the new name is fixed, so the directory is searched for it, and exactly
    // one match is expected.
    for (auto& entry : std::filesystem::directory_iterator(dir.path()))
        if (entry.path().filename().string().starts_with("scores.db.damaged-")) {
            ++asides;
            EXPECT_EQ(std::filesystem::file_size(entry.path()), 8192u);  // kept as it was
        }
    EXPECT_EQ(asides, 1);
}

TEST(StoreAddressTest, UnusableAddressesGiveNoStore) {
    // In turn: nothing at all, no scheme, no path, an unknown scheme, a directory that cannot be
    // made, and a server that cannot be reached. Each gives a null store, not an exception.
    for (const char* location : {"", "scores.db", "sqlite:", "mysql://db/scores",
                                 "sqlite:/proc/no/such/dir/x.db", "postgresql://nobody@127.0.0.1:1/scores"})
        EXPECT_EQ(server::StoreAddress::Open(location), nullptr) << location;
}

TEST(StoreAddressTest, PasswordsAreHiddenInDescriptions) {
    struct Case {
        const char* location;
        const char* shown;
    } cases[] = {
        {"postgresql://ops:s3cret@db:5432/scores", "postgresql://ops:***@db:5432/scores"},
        {"postgres://ops@db/scores?password=s3cret&sslmode=require",
         "postgres://ops@db/scores?password=***&sslmode=require"},
        {"postgresql://db:5432/scores", "postgresql://db:5432/scores"},
        {"sqlite:/var/lib/scores.db", "sqlite:/var/lib/scores.db"},
    };
    for (const auto& c : cases) EXPECT_EQ(server::StoreAddress::Describe(c.location), c.shown);
}

}  // namespace
}  // namespace server_tests
