/*
 * Plays real simulated games and checks that options and settings change them as they should. A
 * run is fixed by its options, settings and index, so two runs that differ in one option can be
 * compared directly, and a pool of workers must give the same report as one worker. Comparisons
 * between runs use inequalities where the exact figures depend on play.
 */
#include <gtest/gtest.h>
#include "game/sim/SimPool.h"
#include "game/sim/SimReport.h"
#include "game/sim/SimRun.h"

namespace {
using Vexbrook::RunEnd;
using Vexbrook::SimOptions;
using Vexbrook::SimRun;
using Vexbrook::SimSettings;

// Real runs of the game; short ones where the whole run is not the point.
SimOptions Options(int maxShots) {
    SimOptions o;
    o.assetsDir = BRICKMOOR_ASSETS_DIR;
    o.maxShots = maxShots;
    return o;
}

SimSettings Settings(const std::string& json) {
    std::string error;
    auto s = SimSettings::Parse(json, &error);
    EXPECT_TRUE(s) << error;
    // A failed parse is recorded and the defaults are returned, so the test goes on to its end
    // instead of reading an empty value.
    return s ? *s : SimSettings();
}

TEST(SimRunTest, AWholeRunEndsByTheGameAndRepeatsFromItsSeed) {
    // A bound of 0 means none, so the run goes on until the game itself ends it.
    const SimOptions o = Options(0);
    const SimSettings defaults;
    const auto first = SimRun(o, defaults, 2).Play();
    EXPECT_EQ(first.end, RunEnd::GameOver);
    EXPECT_GT(first.shots, 20);
    EXPECT_EQ(first.revivesOffered, 1) << "one life: one offer";
    EXPECT_EQ(SimRun(o, defaults, 2).Play().ToJson(), first.ToJson());
    EXPECT_NE(SimRun(o, defaults, 3).Play().ToJson(), first.ToJson()) << "another run index, another run";
}

TEST(SimRunTest, ARunStopsAtTheShotBound) {
    const auto r = SimRun(Options(25), SimSettings(), 0).Play();
    EXPECT_EQ(r.shots, 25);
    EXPECT_EQ(r.end, RunEnd::MaxShots);
    EXPECT_GT(r.frames, 25);
}

TEST(SimRunTest, RicherComboCoinsShowInTheCombosLine) {
    SimOptions o = Options(80);
    o.runs = 2;
    o.jobs = 2;
    auto combos = [&o](const SimSettings& s) {
        auto report = Vexbrook::SimReport(o, Vexbrook::SimPool::RunAll(o, s, nullptr)).ToJson();
        return report["coinsEarnedPerRun"]["combos"].get<double>();
    };
    const double plain = combos(SimSettings());
    const double rich = combos(Settings(R"({"vexbrook_combo_coins": "40, 40, 40, 40"})"));
    // The figure is a mean per run, so the richer setting must bring over 40 more coins in each
    // run on average.
    EXPECT_GT(rich, plain + 40);
}

TEST(SimRunTest, APlayerWhoCanPayRevivesWithCoins) {
    SimOptions o = Options(0);
    o.coins = 1000;
    const auto r = SimRun(o, Settings(R"({"vexbrook_life": 2})"), 1).Play();
    EXPECT_EQ(r.revivesOffered, 2);
    EXPECT_EQ(r.revivesTaken, 2);
    // Two lives give two offers at the default price of 200 each, which the 1000 coins cover.
    EXPECT_EQ(r.spent[size_t(Vexbrook::CoinUse::Revive)], 400);
}

TEST(SimRunTest, AVideoWatcherRevivesForNothingAndMultipliesTheBlockMark) {
    SimOptions o = Options(0);
    // The price is far beyond what a run earns, so without videos no revive can be bought and any
    // revive in the second run was paid by a video.
    const SimSettings settings = Settings(R"({"vexbrook_revive_price": 100000, "vexbrook_x_coin": 3})");
    const auto plain = SimRun(o, settings, 4).Play();
    o.ads = true;
    const auto watched = SimRun(o, settings, 4).Play();
    EXPECT_EQ(plain.revivesTaken, 0);
    EXPECT_EQ(watched.revivesTaken, watched.revivesOffered);
    EXPECT_EQ(watched.spent[size_t(Vexbrook::CoinUse::Revive)], 0);
    const auto blockMark = size_t(Vexbrook::CoinSource::BlockMark);
    // Without a reward in the plain run the threefold comparison below would hold for 0 and prove
    // nothing.
    ASSERT_GT(plain.earned[blockMark], 0);
    EXPECT_GE(watched.earned[blockMark], 3 * plain.earned[blockMark])
        << "the revived run goes on to more marks";
}

TEST(SimRunTest, ASlowAimerLosesASpeedRunToTheStone) {
    SimOptions o = Options(0);
    o.mode = Vexbrook::GameMode::SPEED;
    o.aimFrames = 120;
    const auto slow = SimRun(o, SimSettings(), 0).Play();
    o.aimFrames = 0;
    const auto quick = SimRun(o, SimSettings(), 0).Play();
    EXPECT_EQ(slow.end, RunEnd::GameOver);
    // Whole-number form of slow < 3/4 of quick: if the quick run makes 100 shots, the slow one may
    // make 74 at most.
    EXPECT_LT(slow.shots * 4, quick.shots * 3) << "the stone ends the slow run well before the board fills";
}

TEST(SimPoolTest, TheNumberOfWorkersChangesNothing) {
    SimOptions o = Options(40);
    o.runs = 4;
    o.seed = 9;
    auto play = [&o](int jobs) {
        // The report is built from the same options, so the texts can match only if the number of
        // jobs stays out of the JSON.
        o.jobs = jobs;
        int calls = 0;
        auto results = Vexbrook::SimPool::RunAll(o, SimSettings(), [&calls](int, int) { ++calls; });
        // Progress is reported once for each run, however the runs are shared out.
        EXPECT_EQ(calls, o.runs);
        return Vexbrook::SimReport(o, std::move(results)).ToJson().dump();
    };
    const std::string one = play(1);
    EXPECT_EQ(play(4), one);
    // Four runs do not divide evenly among three workers, so the order in which they finish must
    // not show either.
    EXPECT_EQ(play(3), one);
}

}  // namespace
