#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>
#include "GameProcess.h"

namespace {
using nlohmann::json;
using testing_support::FullBoardButOne;
using testing_support::GameResult;
using testing_support::TempDir;

// The tutorial done, as the run scripts start.
const std::string kPlayer = "idle\npref \"Is Tutorial Done\" int 1\nrestart\nidle\n";
const std::string kNextDay =
    "press btnDailyReward\nidle\npress btnGet\nidle\ndump\npress btnClose\nidle\nclock "
    "+86400\nrestart\nidle\n";

struct Script {
    const char* name;
    std::string text;
};

// The whole output of each shows what the run did: dumps, events, stored preferences and, where no
// web address is in them, the log.
const std::vector<Script>& Scripts() {
    static const std::vector<Script> scripts = {
        {"first start to home", "idle\ndump\nevents\nprefs\nlog\n"},
        {"tutorial",
         "idle\npress btnClassic\nidle\nshoot 2\nidle\nshoot 2\nidle\nshoot 3\nidle\nshoot 1\nidle\n"
         "shoot 2\nidle\ndump\nevents\nlog\n"},
        {"classic to game over with a revive",
         kPlayer + "start classic\nidle\nshoot 1\nidle\nshoot 3\nidle\n" + FullBoardButOne() +
             "hand 14\nidle\nshoot 2\nidle\ndump\npress btnWatchAds\nidle\nad finish\nidle\ndump\n" +
             FullBoardButOne() + "hand 14\nidle\nshoot 2\nidle\ndump\nevents\n"},
        {"speed", kPlayer +
                      "start speed\nidle\nshoot 0\nframes 30\nshoot 4\nframes 200\nshoot 2\nidle\ndump\n"
                      "frames 600\ndump\n"},
        // The embedded server's address is in the log, so the log stays out.
        {"tournament on the embedded server",
         "idle\npress btnTournament\nidle\ndump\npress btnPlay\nidle\nshoot 2\nidle\nshoot 1\nidle\n"
         "frames 900\ndump\nprefs\n"},
        {"daily reward over three days", "idle\n" + kNextDay + kNextDay + kNextDay + "dump\nprefs\n"},
        {"leaderboard",
         "idle\npress btnRanking\nidle\ndump\npress btnRename\ntype InputField Ann\nidle\npress btnSpeed\n"
         "idle\ndump\npress btnClose\nidle\ndump\n"},
        {"shop purchase",
         "idle\npress btnShop\nidle\npress btnBuy\nidle\ndump\npurchase buy\nidle\ndump\n"
         "prefs\nevents\n"},
    };
    return scripts;
}

// Runs of a script, each a process of its own on a fresh data folder at the same place (the log
// names the folder).
std::vector<GameResult> RunsOf(const Script& script, int runs) {
    TempDir dir;
    std::vector<GameResult> results;
    for (int i = 0; i < runs; ++i) {
        std::filesystem::remove_all(dir.path() / "data");
        results.push_back(testing_support::RunGame("--seed 11", script.text, dir));
    }
    return results;
}

// Twice each; BRICKMOOR_REPEAT_RUNS=20 runs each script twenty times.
int Runs() {
    const char* n = std::getenv("BRICKMOOR_REPEAT_RUNS");
    return n && std::atoi(n) >= 2 ? std::atoi(n) : 2;
}

std::vector<json> Dumps(const std::string& out) {
    std::vector<json> dumps;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
        if (auto j = json::parse(line); j.is_object() && j.contains("frame")) dumps.push_back(j);
    return dumps;
}

TEST(RepeatableRuns, EveryScriptGivesTheSameOutputByteForByteInEveryRun) {
    const int runs = Runs();
    std::vector<std::future<std::vector<GameResult>>> pending;
    for (const Script& s : Scripts()) pending.push_back(std::async(std::launch::async, RunsOf, s, runs));
    for (size_t i = 0; i < pending.size(); ++i) {
        const char* name = Scripts()[i].name;
        std::vector<GameResult> results = pending[i].get();
        ASSERT_EQ(results[0].status, 0) << name << "\n" << results[0].err;
        EXPECT_FALSE(Dumps(results[0].out).empty()) << name;
        for (int r = 1; r < runs; ++r) EXPECT_EQ(results[r].out, results[0].out) << name << ", run " << r + 1;
    }
}

// What the README promises of a first start and of a relaunch on the next day.
TEST(RepeatableRuns, HomeOpensAtFrame181AndTheNextDayOffersDayTwo) {
    TempDir dir;
    GameResult r = testing_support::RunGame(
        "--seed 11",
        "idle\ndump\npress btnDailyReward\nidle\npress btnGet\nidle\nclock +86400\nrestart\nidle\n"
        "press btnDailyReward\nidle\ndump\n",
        dir);
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<json> d = Dumps(r.out);
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0]["frame"], 181);
    EXPECT_EQ(d[0]["popupShown"], "HOME");
    EXPECT_EQ(d[1]["data"]["day"], 2);
    EXPECT_EQ(d[1]["data"]["nextRewardDate"], "2026-01-06T00:00:00");
    EXPECT_EQ(d[1]["popupShown"], "DAILY_REWARD");
}

// A session played in a window (SDL's dummy video driver) with --record replays headless to the
// same final dump, every field alike.
TEST(RepeatableRuns, ARecordedWindowSessionReplaysHeadlessToTheSameDump) {
    TempDir window, replay;
    std::ofstream(window.path() / "play.txt") << "idle\npress btnClassic\nidle\nshoot 2\nframes 20\napp "
                                                 "focus off\napp focus on\nidle\nkey 4\nframes 2\nkey "
                                                 "Space\nidle\ndump\nquit\n";
    const std::string recording = (window.path() / "session.txt").string();
    GameResult played = testing_support::RunProgram(
        "--record " + recording + " --script " + (window.path() / "play.txt").string(), window);
    ASSERT_EQ(played.status, 0) << played.err;
    std::stringstream script;
    script << std::ifstream(recording).rdbuf();
    EXPECT_NE(script.str().find("\ntouch down "), std::string::npos) << script.str();
    EXPECT_NE(script.str().find("\napp focus off\n"), std::string::npos) << script.str();
    // The keyboard's shot is kept as its keys; the finger they put down is the game's own.
    EXPECT_NE(script.str().find("\nkey 4\n"), std::string::npos) << script.str();
    EXPECT_NE(script.str().find("\nkey Space\n"), std::string::npos) << script.str();
    EXPECT_EQ(script.str().find("\ntouch down ", script.str().find("\nkey 4\n")), std::string::npos)
        << script.str();
    EXPECT_EQ(script.str().substr(script.str().size() - 5), "dump\n");

    GameResult replayed = testing_support::RunProgram("--headless --script " + recording, replay);
    ASSERT_EQ(replayed.status, 0) << replayed.err;
    std::vector<json> a = Dumps(played.out), b = Dumps(replayed.out);
    ASSERT_EQ(a.size(), 1u);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(a[0]["popupShown"], nullptr);
    EXPECT_EQ(a[0], b[0]);
}

}  // namespace
