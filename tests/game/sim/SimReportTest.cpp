/*
 * Checks the arithmetic that turns finished runs into a report, and the record a run is stored as.
 * Results are built by hand, so each expected figure can be worked out from a few numbers.
 */
#include <gtest/gtest.h>
#include "game/sim/RunResult.h"
#include "game/sim/SimReport.h"

namespace {
using Vexbrook::RunEnd;
using Vexbrook::RunResult;
using Vexbrook::SimReport;

// Combo coins are 10 times the index, so every run after the first adds a different, recognisable
// share.
RunResult Played(int index, int score, int highestId, RunEnd end = RunEnd::GameOver) {
    RunResult r;
    r.index = index;
    r.score = score;
    r.highestId = highestId;
    r.end = end;
    r.earned[size_t(Vexbrook::CoinSource::Combos)] = 10 * index;
    return r;
}

TEST(SimReportTest, SpreadsInterpolateBetweenRanks) {
    auto s = SimReport::SpreadOf({40, 10, 30, 20, 50});
    EXPECT_DOUBLE_EQ(s.mean, 30);
    EXPECT_DOUBLE_EQ(s.median, 30);
    // Sorted, the values are 10 to 50 at ranks 0 to 4. The 10% point is rank 0.4, so 10 + 0.4 * 10
    // = 14, and the 90% point is rank 3.6, so 46.
    EXPECT_DOUBLE_EQ(s.p10, 14);
    EXPECT_DOUBLE_EQ(s.p90, 46);
    EXPECT_DOUBLE_EQ(s.max, 50);
    EXPECT_DOUBLE_EQ(SimReport::SpreadOf({7}).p90, 7);
    EXPECT_DOUBLE_EQ(SimReport::SpreadOf({}).mean, 0);
}

TEST(SimReportTest, ACrashedRunIsCountedButLeftOutOfTheFigures) {
    Vexbrook::SimOptions options;
    options.runs = 4;
    SimReport report(options, {Played(0, 100, 9), Played(1, 300, 8), Played(2, 0, -1, RunEnd::Crashed),
                               Played(3, 200, 7)});
    auto j = report.ToJson();
    EXPECT_EQ(j["finishedRuns"], 3);
    EXPECT_EQ(j["ended"]["crashed"], 1);
    // (100 + 300 + 200) / 3 = 200; dividing by all four runs would give 150.
    EXPECT_DOUBLE_EQ(j["score"]["mean"].get<double>(), 200);
    // 512 is id 8, reached by runs 0 and 1 of the three: 2/3, rounded to three places.
    EXPECT_DOUBLE_EQ(j["reachedBlock"]["512"].get<double>(), 0.667);
    EXPECT_DOUBLE_EQ(j["reachedBlock"]["1024"].get<double>(), 0.333);
    // (0 + 10 + 30) / 3, without the 20 of the crashed run.
    EXPECT_DOUBLE_EQ(j["coinsEarnedPerRun"]["combos"].get<double>(), 13.333);
    const std::string text = report.ToText();
    for (const char* line : {"score", "runs reaching block", "combos", "256K blasts", "revive", "1 crashed"})
        EXPECT_NE(text.find(line), std::string::npos) << line << " missing from:\n" << text;
}

TEST(RunResultTest, ComesBackFromItsRecord) {
    RunResult r = Played(5, 1234, 10, RunEnd::MaxShots);
    r.errors = {"something went wrong"};
    // Goes through text, so whatever does not survive printing and parsing would show.
    auto back = RunResult::FromJson(nlohmann::json::parse(r.ToJson().dump()));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->ToJson(), r.ToJson());
    EXPECT_FALSE(RunResult::FromJson(nlohmann::json{{"index", 1}}));
    EXPECT_FALSE(RunResult::FromJson(nlohmann::json::parse(R"({"end": 9})", nullptr, false)));
}

}  // namespace
