// The game's score-server client against the real score server, through HttpController only.
#include <gtest/gtest.h>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>
#include "engine/core/Settings.h"
#include "game/data/HttpController.h"
#include "game/tournament/EmbeddedScoreServer.h"
#include "server/ScoreServer.h"
#include "support/EngineFixture.h"

using Vexbrook::AllRankData;
using Vexbrook::GameMode;
using Vexbrook::HttpController;
using Vexbrook::TournamentTimeData;
using RankData = AllRankData::RankData;
using namespace std::chrono_literals;

namespace {

// 2024-03-05 00:00:00 UTC, a Tuesday, and that afternoon: inside the default daily window.
constexpr std::int64_t kTuesday = 1709596800;
constexpr std::int64_t kDay = 24 * 3600;
// 13:00 UTC, well away from both ends of the day, so a test that leaves the clock alone stays
// inside Tuesday's window.
constexpr std::int64_t kTuesdayAfternoon = kTuesday + 13 * 3600;

// Empty on purpose: requests are sent on behalf of a component, and this one gives them an owner
// in the test scene.
class Host : public engine::Component {};

// (uid, position) of a ranking's list, best first.
using Order = std::vector<std::pair<int, int>>;

// Keeps the list's own order beside the position each record reports, so one comparison catches a
// wrong order as well as a wrong number.
Order OrderOf(const AllRankData& ranking) {
    Order out;
    for (const auto& r : ranking.list) out.emplace_back(r.uid, r.position);
    return out;
}

// A fresh engine context whose requests are awaited by stepping frames.
class ClientTest : public testing_support::EngineTest {
protected:
    ClientTest() { host_ = root()->CreateChild("host")->AddComponent<Host>(); }
    ~ClientTest() override {
        // The embedded server is set statically on HttpController and would outlast this test, so
        // it is cleared here for the next one.
        HttpController::SetEmbeddedServer({});
        engine_.reset();
    }

    // Sends with a callback and steps frames until it is called, for at most 5 s of wall time;
    // a missing reply fails the test and answers the defaults.
    template <class T>
    T Await(const std::function<void(HttpController::Callback<T>)>& send) {
        bool answered = false;
        std::optional<T> got;
        send([&](std::optional<T> reply) {
            answered = true;
            got = std::move(reply);
        });
        // Not ASSERT, which can be used only in functions returning void. The two checks tell a
        // callback that did not come from one that came without a value.
        EXPECT_TRUE(StepUntil([&] { return answered; })) << "no callback within 5 s";
        EXPECT_TRUE(got) << "the request answered none";
        return got.value_or(T{});
    }

    // The answer is the server's record after the post, not an echo of what was sent: a post of
    // 400 over a best of 500 answers 500.
    RankData Post(const RankData& record) {
        return Await<RankData>([&](auto done) { HttpController::PostRequest(record, host_, done); });
    }
    // The uid of -1 asks for a new player; the one the server assigned is returned, and later
    // posts must carry it.
    int Register(const std::string& name = AllRankData::DEFAULT_NAME) { return Post(RankData(-1, name)).uid; }
    // The limit cuts the list alone. The asker's own record comes beside it in my_index, even when
    // the asker is ranked below the cut.
    AllRankData Ranking(GameMode mode, int uid, int limit = 100) {
        return Await<AllRankData>(
            [&](auto done) { HttpController::GetRequest(mode, uid, host_, done, limit); });
    }
    // The asker's own record in a ranking; a missing one fails the test.
    static RankData Own(const AllRankData& ranking) {
        // On an empty my_index the failure is recorded and a default record returned, so the
        // caller's checks go on without reading past the end.
        EXPECT_EQ(ranking.my_index.size(), 1u);
        return ranking.my_index.empty() ? RankData{} : ranking.my_index[0];
    }
    // The player's record as the server keeps it.
    RankData Stored(int uid) { return Own(Ranking(GameMode::CLASSIC, uid, 1)); }
    // Answers the window that ended last, while Ranking with TOURNAMENT answers the one still
    // running.
    AllRankData Previous(int uid) {
        return Await<AllRankData>(
            [&](auto done) { HttpController::GetPreviousTournamentRanking(uid, host_, done); });
    }
    TournamentTimeData Window() {
        return Await<TournamentTimeData>(
            [&](auto done) { HttpController::GetTournamentStartTime(host_, done); });
    }

    Host* host_ = nullptr;
};

// A real score server on loopback, with a temporary SQLite store and a clock the test moves.
class HttpControllerServerTest : public ClientTest {
protected:
    HttpControllerServerTest() {
        server::ServerOptions options;
        options.threads = 4;
        // The lambda holds its own share of the clock, so the value stays valid for as long as the
        // server keeps the lambda.
        options.clock = [now = now_] { return now->load(); };
        const std::string store = "sqlite:" + (storeDir_.path() / "scores.sqlite").string();
        // Port 0 lets the system pick a free port, so runs side by side do not collide. The
        // address setting therefore has to wait for the port that Start returns.
        if (auto port = server_.Start("127.0.0.1", 0, store, options)) {
            engine().Single<engine::Settings>().Set(HttpController::BASE_ADDRESS_SETTING,
                                                    "http://127.0.0.1:" + std::to_string(*port));
        }
    }
    // The engine is reset here and not left to ~ClientTest, because server_ is a member of this
    // class and is destroyed before the base destructor runs. The second reset there then finds
    // nothing to do.
    ~HttpControllerServerTest() override {
        // The client first: its kept-alive connections would hold the server's threads.
        engine_.reset();
    }
    // Checked in SetUp because a fatal failure here keeps the test body from running against a
    // server that did not start.
    void SetUp() override { ASSERT_TRUE(server_.running()); }

    void SetTime(std::int64_t epoch) { now_->store(epoch); }

    // Atomic because the server's threads may read the time while the test sets it.
    std::shared_ptr<std::atomic<std::int64_t>> now_ =
        std::make_shared<std::atomic<std::int64_t>>(kTuesdayAfternoon);
    // Declared before server_ and so destroyed after it: the directory must outlast the server
    // that keeps its database there.
    testing_support::TempDir storeDir_;
    server::ScoreServer server_;
};

TEST_F(HttpControllerServerTest, ANegativeUidRegistersANewPlayerUnderTheNameSent) {
    const RankData first = Post(RankData(-1, AllRankData::DEFAULT_NAME));
    // A second negative value, to show that -1 is not the one special number.
    const RankData second = Post(RankData(-7, "Second One"));
    EXPECT_GT(first.uid, 0);
    EXPECT_GT(second.uid, 0);
    EXPECT_NE(first.uid, second.uid);
    EXPECT_EQ(first.uname, AllRankData::DEFAULT_NAME);
    EXPECT_EQ(second.uname, "Second One");
    EXPECT_EQ(first.best_score_classic, 0);
    EXPECT_EQ(Stored(first.uid).uname, AllRankData::DEFAULT_NAME);
    EXPECT_EQ(Stored(second.uid).uname, "Second One");
}

TEST_F(HttpControllerServerTest, PostsKeepTheBestScoresAndTakeTheName) {
    const int uid = Register();
    // The steps share one player and build on each other, so their order matters. A record built
    // with two scores carries classic and speed, one with a single score carries the tournament
    // total, and one with a name alone leaves the scores as they are.
    struct Step {
        const char* what;
        RankData sent;
        const char* name;
        int classic, speed, total;
    } steps[] = {
        {"a first classic score", RankData(uid, "Player", 500, 0), "Player", 500, 0, 0},
        {"0 leaves the classic score", RankData(uid, "Player", 0, 300), "Player", 500, 300, 0},
        {"a lower classic score is kept out", RankData(uid, "Player", 400, 0), "Player", 500, 300, 0},
        {"higher scores replace", RankData(uid, "Player", 900, 350), "Player", 900, 350, 0},
        {"a tournament total", RankData(uid, "Player", 700), "Player", 900, 350, 700},
        {"a lower total is kept out", RankData(uid, "Player", 600), "Player", 900, 350, 700},
        {"a rename keeps every score", RankData(uid, "Ann B"), "Ann B", 900, 350, 700},
    };
    for (const auto& s : steps) {
        // Each step is checked twice, in the reply to the post and in a separate read, so a
        // correct reply cannot hide a record that was not stored.
        for (const RankData& r : {Post(s.sent), Stored(uid)}) {
            EXPECT_EQ(r.uid, uid) << s.what;
            EXPECT_EQ(r.uname, s.name) << s.what;
            EXPECT_EQ(r.best_score_classic, s.classic) << s.what;
            EXPECT_EQ(r.best_score_speed, s.speed) << s.what;
            EXPECT_EQ(r.tournament_score, s.total) << s.what;
        }
    }
}

TEST_F(HttpControllerServerTest, EachModeRanksByItsScoreThenWhoReachedItFirst) {
    const int a = Register("A"), b = Register("B"), c = Register("C"), d = Register("D");
    struct Case {
        GameMode mode;
        std::function<RankData(int uid, const char* name, int score)> record;
        // Points at the score field the mode ranks by, so the same checks can read it for each
        // mode.
        int RankData::*column;
    } cases[] = {
        {GameMode::CLASSIC, [](int u, const char* n, int s) { return RankData(u, n, s, 0); },
         &RankData::best_score_classic},
        {GameMode::SPEED, [](int u, const char* n, int s) { return RankData(u, n, 0, s); },
         &RankData::best_score_speed},
        {GameMode::TOURNAMENT, [](int u, const char* n, int s) { return RankData(u, n, s); },
         &RankData::tournament_score},
    };
    for (const auto& m : cases) {
        const int mode = static_cast<int>(m.mode);
        // C posts 300 before B although B registered first, so ordering ties by registration would
        // fail. A's first 100 is there to show that reaching the score counts, not having posted
        // earliest.
        Post(m.record(a, "A", 100));
        Post(m.record(c, "C", 300));
        Post(m.record(b, "B", 300));
        Post(m.record(a, "A", 300));  // A ties last: it reached 300 after C and B

        const AllRankData all = Ranking(m.mode, d);
        EXPECT_EQ(OrderOf(all), (Order{{c, 1}, {b, 2}, {a, 3}}))
            << mode << ": D has no score, so is not listed";
        ASSERT_EQ(all.list.size(), 3u) << mode;
        EXPECT_EQ(all.list[0].uname, "C") << mode;
        EXPECT_EQ(all.list[0].*m.column, 300) << mode;
        // D asked, so D's record comes back although it is not in the list; position -1 marks a
        // known player without a score in this mode.
        EXPECT_EQ(Own(all).uid, d) << mode;
        EXPECT_EQ(Own(all).position, -1) << mode;

        // The asker's own position comes with the record, also outside the list asked for.
        const AllRankData top = Ranking(m.mode, a, 2);
        // A is third and the limit is 2, so A is missing from the list but still learns its
        // position below.
        EXPECT_EQ(OrderOf(top), (Order{{c, 1}, {b, 2}})) << mode;
        EXPECT_EQ(Own(top).uid, a) << mode;
        EXPECT_EQ(Own(top).position, 3) << mode;
    }
}

TEST_F(HttpControllerServerTest, TheLimitCutsTheListAndStrangersHaveNoOwnRecord) {
    std::vector<int> uids;  // scores 10, 20, ... 50
    // uids[i] holds (i + 1) * 10 points, so uids[4] leads with 50.
    for (int i = 1; i <= 5; ++i) uids.push_back(Post(RankData(Register(), "P", i * 10, 0)).uid);
    const struct {
        int limit;
        std::size_t listed;
    } limits[] = {{1, 1}, {3, 3}, {5, 5}, {1000, 5}};
    for (const auto& l : limits)
        EXPECT_EQ(Ranking(GameMode::CLASSIC, uids[0], l.limit).list.size(), l.listed) << l.limit;
    // The best three come first: 50, 40 and 30 points.
    EXPECT_EQ(OrderOf(Ranking(GameMode::CLASSIC, uids[0], 3)),
              (Order{{uids[4], 1}, {uids[3], 2}, {uids[2], 3}}));

    // One uid is negative and the other was not handed out. Both get the list but an empty
    // my_index, unlike a registered player without a score, who gets a record with position -1.
    for (int stranger : {-1, uids[4] + 100}) {
        const AllRankData ranking = Ranking(GameMode::CLASSIC, stranger, 2);
        EXPECT_EQ(ranking.list.size(), 2u) << stranger;
        EXPECT_TRUE(ranking.my_index.empty()) << stranger;
    }
}

TEST_F(HttpControllerServerTest, TheWindowIsTheDaysTournamentOnTheServersClock) {
    const struct {
        std::int64_t now, start;
    } cases[] = {
        {kTuesdayAfternoon, kTuesday},
        {kTuesday + kDay - 1, kTuesday},
        {kTuesday + kDay, kTuesday + kDay},  // midnight UTC rolls over to Wednesday's window
        {kTuesday + kDay + 3600, kTuesday + kDay},
    };
    // The second row is 23:59:59 and still Tuesday, the third is one second later and already
    // Wednesday: a window includes its start and excludes its end.
    for (const auto& c : cases) {
        SetTime(c.now);
        const TournamentTimeData window = Window();
        EXPECT_EQ(window.startEpochTime, c.start) << c.now;
        EXPECT_EQ(window.endEpochTime, c.start + kDay) << c.now;
        // Exact, with no allowance for time passing, because the server reads the clock that the
        // test sets.
        EXPECT_EQ(window.currentEpochTime, c.now);
    }
}

TEST_F(HttpControllerServerTest, WhenTheNextWindowBeginsTotalsBecomeThePreviousResult) {
    const int a = Register("A"), b = Register("B"), c = Register("C"), d = Register("D"),
              idle = Register("E");
    // Posted out of order and with repeats: A rises from 700 to 900 and B's 400 does not replace
    // its 500. The totals kept are A 900, C 800, D 600 and B 500.
    for (const auto& [uid, total] : {std::pair{a, 700}, {b, 500}, {c, 800}, {d, 600}, {a, 900}, {b, 400}}) {
        Post(RankData(uid, "P", total));
    }
    EXPECT_EQ(OrderOf(Ranking(GameMode::TOURNAMENT, a)), (Order{{a, 1}, {c, 2}, {d, 3}, {b, 4}}));
    EXPECT_TRUE(Previous(a).list.empty()) << "no window has ended yet";

    // One minute into Wednesday, so Tuesday's window has closed.
    SetTime(kTuesday + kDay + 60);
    EXPECT_TRUE(Ranking(GameMode::TOURNAMENT, a).list.empty()) << "totals start again from 0";
    // Asked by B, who came fourth and is outside the three listed, to show that the own record
    // still comes with its place.
    const AllRankData previous = Previous(b);
    EXPECT_EQ(OrderOf(previous), (Order{{a, 1}, {c, 2}, {d, 3}})) << "the best three only";
    ASSERT_EQ(previous.list.size(), 3u);
    EXPECT_EQ(previous.list[0].tournament_score_result, 900);
    EXPECT_EQ(Own(previous).tournament_score_result, 500);
    // The result and the running total are separate fields: 500 stays as the result while the new
    // window's total starts at 0.
    EXPECT_EQ(Own(previous).tournament_score, 0);
    EXPECT_EQ(Own(previous).position, 4);
    const RankData idler = Own(Previous(idle));
    EXPECT_EQ(idler.tournament_score_result, 0) << "did not play";
    EXPECT_EQ(idler.position, -1);

    Post(RankData(a, "A", 300));  // playing again leaves the result on show alone
    SetTime(kTuesday + kDay + 7200);
    EXPECT_EQ(Own(Previous(a)).tournament_score_result, 900);

    SetTime(kTuesday + 2 * kDay + 60);  // Thursday: Wednesday's totals are the results, once
    EXPECT_EQ(OrderOf(Previous(a)), (Order{{a, 1}}));
    // Wednesday's 300 has taken the place of Tuesday's 900, although it is lower: a result is
    // replaced by the next window's, not kept as a best.
    EXPECT_EQ(Own(Previous(a)).tournament_score_result, 300);
    // B did not play on Wednesday, so its 500 from Tuesday is gone.
    EXPECT_EQ(Own(Previous(b)).tournament_score_result, 0);
}

using EmbeddedScoreServerTest = ClientTest;

TEST_F(EmbeddedScoreServerTest, AFreshInstallHasAWorkingLeaderboardWithItsOwnPlayer) {
    // No server is started and no address is set here; installing the embedded one is enough for
    // HttpController's requests to be answered. The base destructor removes it again.
    Vexbrook::EmbeddedScoreServer::Install();
    const int uid = Register();
    ASSERT_GT(uid, 0);
    Post(RankData(uid, AllRankData::DEFAULT_NAME, 1200, 0));
    const AllRankData ranking = Ranking(GameMode::CLASSIC, uid);
    // The one player registered is the whole ranking, so a new store brings no entries of its own.
    EXPECT_EQ(OrderOf(ranking), (Order{{uid, 1}}));
    EXPECT_EQ(Own(ranking).uname, AllRankData::DEFAULT_NAME);
    EXPECT_EQ(Own(ranking).best_score_classic, 1200);
}

}  // namespace
