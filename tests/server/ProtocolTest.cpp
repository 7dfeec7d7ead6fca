// The protocol as the game's client speaks it: the exact bytes it sends, the exact bytes it reads.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "TestServer.h"
#include "support/EngineFixture.h"

namespace server_tests {
namespace {

using nlohmann::json;

// These names serve both as the ranking to ask for and as keys in the records that come back.
constexpr const char* kClassic = "best_score_classic";
constexpr const char* kSpeed = "best_score_speed";
constexpr const char* kTotal = "tournament_score";
constexpr const char* kResult = "tournament_score_result";

// Each test gets a new fixture and so an empty SQLite file of its own. That is why tests can rely
// on uids counting up from 1.
class ProtocolTest : public ::testing::Test {
protected:
    // The options are a constructor argument because the server is built here, before SetUp or a
    // test body could change them. A derived fixture passes its own.
    explicit ProtocolTest(server::ServerOptions options = {})
        : server_("sqlite:" + (dir_.path() / "scores.db").string(), options) {}
    // A fatal failure in SetUp keeps the test body from running against a server that is not
    // there.
    void SetUp() override { ASSERT_TRUE(server_.started()); }

    json RankingJson(const char* column, int limit, int uid) {
        return json::parse(server_.Ranking(column, limit, uid));
    }
    // The uids of a ranking's list, best first, and their positions.
    std::vector<std::pair<int, int>> Order(const char* column, int limit = 100) {
        // Asking as -1 names no player, as only the list matters here.
        std::vector<std::pair<int, int>> out;
        json ranking = RankingJson(column, limit, -1);
        for (auto& r : ranking["list"]) out.emplace_back(r["uid"], r["position"]);
        return out;
    }
    // Returns the my_index array, which is empty for an unknown uid. A limit of 1 is enough, as
    // the asker's position does not depend on the length of the list.
    json Me(const char* column, int uid) { return RankingJson(column, 1, uid)["my_index"]; }

    testing_support::TempDir dir_;  // before the server, which keeps its file in it
    TestServer server_;
};

TEST_F(ProtocolTest, RegisteringAnswersTheStoredRecordWithANewId) {
    // Compared as text, because parsing would hide a change in the order of the keys. The position
    // is -1 as the reply to a post is not a ranking.
    EXPECT_EQ(server_.PostOk(Body(-1, "Player")),
              R"({"uid":1,"uname":"Player","best_score_classic":0,"best_score_speed":0,"tournament_score":0,)"
              R"("tournament_score_result":0,"position":-1})");
    // Any negative id registers, with the name sent.
    EXPECT_EQ(json::parse(server_.PostOk(Body(-7, "Second One")))["uid"], 2);
    EXPECT_EQ(Me(kClassic, 2)[0]["uname"], "Second One");
}

TEST_F(ProtocolTest, PostsRaiseScoresAndTakeTheName) {
    // All steps act on this one player, so each row's stored values build on the rows before it.
    // The two scores are judged separately: posting 900 and 100 over 500 and 300 stores 900 and
    // 300.
    int uid = server_.Register();
    struct Step {
        const char* name;
        int classic, speed;
        int storedClassic, storedSpeed;
    } steps[] = {
        {"Player", 500, 0, 500, 0},                                 // a best-score update
        {"Player", 0, 300, 500, 300},                               // 0 leaves a score alone
        {"Player", 400, 0, 500, 300},                               // a lower score is kept out
        {"Player", 900, 100, 900, 300}, {"Ann B", 0, 0, 900, 300},  // a rename keeps the scores
    };
    for (const auto& s : steps) {
        auto reply = json::parse(server_.PostOk(Body(uid, s.name, s.classic, s.speed)));
        EXPECT_EQ(reply["uname"], s.name);
        EXPECT_EQ(reply[kClassic], s.storedClassic) << s.classic;
        EXPECT_EQ(reply[kSpeed], s.storedSpeed) << s.speed;
        EXPECT_EQ(reply["position"], -1);
    }
    // The new name must show in the rankings too, not just in the reply to the post.
    EXPECT_EQ(Me(kSpeed, uid)[0]["uname"], "Ann B");
}

TEST_F(ProtocolTest, PostForAnUnknownIdIsRefusedAndStoresNothing) {
    // Post is used in place of PostOk because a refusal is the expected answer.
    auto res = server_.Post(Body(41, "Ghost", 100));
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 404);
    // The next new player still gets id 1, so the refused post used up no id.
    EXPECT_EQ(server_.Register(), 1);
    EXPECT_TRUE(RankingJson(kClassic, 100, 41)["list"].empty());
}

TEST_F(ProtocolTest, RankingIsByScoreThenWhoReachedItFirstThenId) {
    // The ids are 1 to 4 in this order, which the literal JSON below depends on.
    int a = server_.Register(), b = server_.Register(), c = server_.Register(), d = server_.Register();
    server_.PostOk(Body(a, "A", 100));
    // C posts its 300 before B although its uid is higher, 3 against 2. C in first place therefore
    // shows that the earlier score wins and the uid comes after that.
    server_.PostOk(Body(c, "C", 300));
    server_.PostOk(Body(b, "B", 300));
    server_.PostOk(Body(a, "A", 300));  // A ties last: it reached 300 after B and C
    server_.PostOk(Body(d, "D", 0, 50));
    EXPECT_EQ(Order(kClassic), (std::vector<std::pair<int, int>>{{c, 1}, {b, 2}, {a, 3}}));  // D has no score
    EXPECT_EQ(Order(kSpeed), (std::vector<std::pair<int, int>>{{d, 1}}));
    // The asker is in the list as well, so the same record with the same position has to appear in
    // both parts.
    EXPECT_EQ(
        server_.Ranking(kSpeed, 100, d),
        R"({"list":[{"uid":4,"uname":"D","best_score_classic":0,"best_score_speed":50,"tournament_score":0,)"
        R"("tournament_score_result":0,"position":1}],"my_index":[{"uid":4,"uname":"D","best_score_classic":0,)"
        R"("best_score_speed":50,"tournament_score":0,"tournament_score_result":0,"position":1}]})");
    // The asker's own position comes with the record, also outside the list asked for.
    EXPECT_EQ(Me(kClassic, a)[0]["position"], 3);
    EXPECT_EQ(Me(kClassic, d)[0]["position"], -1);  // no classic score: not ranked
}

TEST_F(ProtocolTest, LimitCutsTheListAndMyIndexIsEmptyForStrangers) {
    // Players 1 to 5 get 10 to 50 points, so the best is uid 5 and the order runs against the ids.
    for (int i = 1; i <= 5; ++i) server_.PostOk(Body(server_.Register(), "P", i * 10));
    EXPECT_EQ(Order(kClassic, 3), (std::vector<std::pair<int, int>>{{5, 1}, {4, 2}, {3, 3}}));
    EXPECT_EQ(Order(kClassic, 1000).size(), 5u);
    // The players here are 1 to 5, so none of these ids is known. The list must come back all the
    // same.
    for (int stranger : {-1, 0, 99}) {
        auto ranking = RankingJson(kClassic, 2, stranger);
        EXPECT_EQ(ranking["list"].size(), 2u);
        // This matches an empty array only, not null or a missing key.
        EXPECT_EQ(ranking["my_index"], json::array()) << stranger;
    }
}

TEST_F(ProtocolTest, WindowIsTheDaysTournamentOnTheServersClock) {
    // With the default options the window is one whole UTC day, 1709683200 - 1709596800 = 86400
    // seconds. The current time is the test's clock, not the machine's.
    EXPECT_EQ(server_.Window(),
              R"({"startEpochTime":1709596800,"endEpochTime":1709683200,"currentEpochTime":)" +
                  std::to_string(kTuesdayAfternoon) + "}");
}

class ScheduledProtocolTest : public ProtocolTest {
protected:
    // Static because it supplies the argument for the base constructor, when this object's own
    // part does not exist yet.
    static server::ServerOptions EveningTwoHours() {
        server::ServerOptions o;
        // Counted in minutes from midnight: 20 * 60 = 1200, so the window runs from 20:00 to
        // 22:00.
        o.tournamentStartMinute = 20 * 60;
        o.tournamentHours = 2;
        return o;
    }
    ScheduledProtocolTest() : ProtocolTest(EveningTwoHours()) {}
};

TEST_F(ScheduledProtocolTest, AnEndedWindowStaysCurrentUntilTheNextBegins) {
    // The cases follow the clock from 19:00 on Tuesday to 20:00 on Wednesday. The second a window
    // starts already belongs to it, and the window that ended at 22:00 is still the one reported
    // at 23:00.
    const std::int64_t evening = kTuesday + 20 * 3600;
    struct Case {
        std::int64_t now, start;
    } cases[] = {
        {kTuesday + 19 * 3600, evening - 86400},  // before the evening: yesterday's, ended
        {evening, evening},
        {evening + 3600, evening},
        {evening + 3 * 3600, evening},  // ended: the client shows zeros and waits
        {evening + 86400, evening + 86400},
    };
    for (const auto& c : cases) {
        server_.SetTime(c.now);
        auto window = json::parse(server_.Window());
        EXPECT_EQ(window["startEpochTime"], c.start) << c.now;
        EXPECT_EQ(window["endEpochTime"], c.start + 2 * 3600) << c.now;
        EXPECT_EQ(window["currentEpochTime"], c.now);
    }
}

TEST_F(ScheduledProtocolTest, TotalsPostedOutsideAWindowAreNotCounted) {
    int uid = server_.Register();
    server_.SetTime(kTuesday + 23 * 3600);
    auto reply = json::parse(server_.PostOk(Body(uid, "Late", 70, 0, 900)));
    EXPECT_EQ(reply[kTotal], 0);
    EXPECT_EQ(reply[kClassic], 70);  // the rest of the post counts
    // The clock goes back from 23:00 to 20:01. The same window is current at both times, so
    // nothing rolls over and the 900 that was refused before now counts.
    server_.SetTime(kTuesday + 20 * 3600 + 60);
    EXPECT_EQ(json::parse(server_.PostOk(Body(uid, "Late", 0, 0, 900)))[kTotal], 900);
}

TEST(ScheduleOffTest, NoTournamentAnswersNegativeTimes) {
    testing_support::TempDir dir;
    server::ServerOptions options;
    // Zero hours turns the tournament off: both ends of the window are -1, and the 500 posted
    // below is not counted.
    options.tournamentHours = 0;
    TestServer server("sqlite:" + (dir.path() / "s.db").string(), options);
    EXPECT_EQ(server.Window(), R"({"startEpochTime":-1,"endEpochTime":-1,"currentEpochTime":)" +
                                   std::to_string(kTuesdayAfternoon) + "}");
    EXPECT_EQ(json::parse(server.PostOk(Body(server.Register(), "P", 0, 0, 500)))[kTotal], 0);
}

TEST_F(ProtocolTest, TournamentTotalsBecomeResultsWhenTheNextWindowBegins) {
    int a = server_.Register(), b = server_.Register(), c = server_.Register();
    server_.PostOk(Body(a, "A", 0, 0, 700));
    server_.PostOk(Body(b, "B", 0, 0, 500));
    server_.PostOk(Body(a, "A", 0, 0, 900));  // a second entry's higher total replaces the first
    server_.PostOk(Body(b, "B", 0, 0, 400));  // a lower one does not
    EXPECT_EQ(Order(kTotal), (std::vector<std::pair<int, int>>{{a, 1}, {b, 2}}));
    EXPECT_TRUE(Order(kResult).empty());

    // No post is needed for the roll; the next ranking read must already show it.
    server_.Advance(86400);  // Wednesday's window
    EXPECT_TRUE(Order(kTotal).empty());
    EXPECT_EQ(Order(kResult, 3), (std::vector<std::pair<int, int>>{{a, 1}, {b, 2}}));
    auto me = Me(kResult, a)[0];
    EXPECT_EQ(me[kTotal], 0);
    EXPECT_EQ(me[kResult], 900);
    EXPECT_EQ(me["position"], 1);
    // A player without a result still gets a record in my_index, with 0, though the result list
    // leaves that player out.
    EXPECT_EQ(Me(kResult, c)[0][kResult], 0);  // did not play

    server_.PostOk(Body(a, "A", 0, 0, 300));  // playing again does not touch the result on show
    server_.Advance(3600);
    EXPECT_EQ(Me(kResult, a)[0][kResult], 900);
    EXPECT_EQ(Me(kTotal, a)[0][kTotal], 300);

    server_.Advance(86400);  // Thursday: Wednesday's totals are the results, once
    // B's 500 was Tuesday's result and B did not play on Wednesday, so B drops out. Results cover
    // one window and do not add up.
    EXPECT_EQ(Order(kResult), (std::vector<std::pair<int, int>>{{a, 1}}));
    EXPECT_EQ(Me(kResult, a)[0][kResult], 300);
    EXPECT_EQ(Me(kResult, b)[0][kResult], 0);
}

TEST_F(ProtocolTest, AWindowNobodyPlayedLeavesNoResults) {
    server_.PostOk(Body(server_.Register(), "A", 0, 0, 700));
    // Results belong to the window just before the current one. The 700 is from Tuesday and the
    // current window is Thursday's, so it must not show up as Wednesday's result.
    server_.Advance(2 * 86400);  // the server saw no request on Wednesday
    EXPECT_TRUE(Order(kResult).empty());
    EXPECT_TRUE(Order(kTotal).empty());
}

}  // namespace
}  // namespace server_tests
