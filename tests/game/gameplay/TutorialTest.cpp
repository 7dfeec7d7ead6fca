/*
 * Plays the scripted tutorial in the real scene and checks its boards, pointing hand, stored flags
 * and analytics events. Each test begins with the tutorial marked as not done, so starting a
 * classic game leads into step 0. A shot then moves it one step on, and the fifth ends it and
 * hands over to an ordinary run. Events are taken out of the journal as they are read, so a test
 * can read them only once.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <set>
#include <tuple>
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "game/data/Const.h"
#include "game/data/DataManager.h"
#include "game/data/GameConfig.h"
#include "game/data/GameDataModel.h"
#include "game/gameplay/BlockController.h"
#include "game/gameplay/BoardManager.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/TutorialController.h"
#include "services/analytics/AnalyticsJournal.h"
#include "support/game/PlayingSceneFixture.h"

namespace {
using nlohmann::json;
using Vexbrook::Const;
using Vexbrook::DataManager;
using Vexbrook::GameDataModel;

// A placed block: cell and block id.
using Placed = std::tuple<int, int, int>;

class TutorialTest : public testing_support::PlayingSceneTest {
protected:
    // The flag has to be cleared before a game starts. Reading the events here throws away those
    // sent while the scene was being set up.
    TutorialTest() {
        DataManager::Instance().SetIsTutorialDone(false);
        Events();
    }
    // Turns the board of 5 columns and 7 rows into a set without the empty cells, so a comparison
    // also catches blocks that should not be there.
    static std::set<Placed> Blocks(const json& dump) {
        std::set<Placed> out;
        for (int x = 0; x < 5; ++x)
            for (int y = 0; y < 7; ++y)
                if (int id = CellId(dump, x, y); id >= 0) out.insert({x, y, id});
        return out;
    }
    // The tutorial events sent since the last call, as name and step.
    std::vector<std::pair<std::string, int>> TutorialEvents() {
        std::vector<std::pair<std::string, int>> out;
        for (const json& e : Events()) {
            std::string name = e["name"];
            // A find from the end limited to position 0 is a prefix test, so other events are
            // skipped.
            if (name.rfind("g_tutorial", 0) != 0) continue;
            // Stays at -1 when an event carries no step, which makes a missing parameter show up
            // in the comparison.
            int step = -1;
            for (const json& p : e["params"])
                if (p[0] == "g_tutorial_step") step = p[1];
            out.push_back({name, step});
        }
        return out;
    }
    // Takes the events out of the journal, so a second call returns only what was sent in between.
    json Events() { return engine().Single<services::AnalyticsJournal>().TakeSent(); }
    float HandX() { return engine::FindDescendant(game().Tutorial()->node(), "Hand")->position().x; }
    float SpawnX(int column) { return board().listSpawnPoss[size_t(column)].x; }
};

struct Shot {
    int column;
    std::set<Placed> after;
};

TEST_F(TutorialTest, TheScriptPlaysThroughToAnOrdinaryClassicRun) {
    Run("start classic\nidle");
    json d = Dump();
    EXPECT_EQ(Blocks(d), (std::set<Placed>{{2, 6, 2}, {3, 6, 1}}));
    EXPECT_EQ(d["hand"], json({{"id", 0}, {"type", "NONE"}, {"column", 2}}));
    EXPECT_EQ(d["nextId"], 0);
    // The mark starts one below the first id that earns coins.
    EXPECT_EQ(d["blockIdMark"], Vexbrook::GameConfig::InitialIdReceiveCoin() - 1);
    EXPECT_EQ(d["minBlockId"], 0);
    EXPECT_EQ(d["maxBlockId"], Vexbrook::GameConfig::IdSpawningDistance());
    EXPECT_EQ(d["tutorial"], json({{"step", 0}, {"shown", true}}));
    EXPECT_FLOAT_EQ(HandX(), SpawnX(2));

    // The board expected after each shot. Every row builds on the one before, so the order
    // matters.
    const Shot shots[] = {
        {2, {{2, 6, 2}, {3, 6, 1}, {2, 5, 0}}},  // the 2 stops under the 8
        {2, {{2, 6, 2}, {3, 6, 1}, {2, 5, 1}}},  // the second 2 merges upward: a 4
        {3, {{2, 6, 2}, {3, 6, 3}}},             // the 4 takes the 4s above and beside it, flies up
        {1, {{1, 6, 3}, {3, 6, 3}}},             // the 8 takes the 8 beside it
        {2, {{2, 6, 5}}},                        // the 16 between two 16s: a 64
    };
    for (size_t i = 0; i < std::size(shots); ++i) {
        SCOPED_TRACE(fmt::format("shot {}", i + 1));
        EXPECT_FALSE(GameDataModel::CheckExistentClassicGameData()) << "the tutorial stores no run";
        Run(fmt::format("shoot {}\nidle", shots[i].column));
        d = Dump();
        EXPECT_EQ(Blocks(d), shots[i].after);
        // No step follows the last shot. The loop ends here and leaves its dump for the checks
        // below.
        if (i + 1 == std::size(shots)) break;
        const Vexbrook::TutorialInfo& step = Const::TutorialInfos[i + 1];
        EXPECT_EQ(d["hand"], json({{"id", step.BlockId}, {"type", "NONE"}, {"column", step.SpawnCollumn}}));
        EXPECT_EQ(d["tutorial"], json({{"step", i + 1}, {"shown", true}}));
        EXPECT_FLOAT_EQ(HandX(), SpawnX(step.SpawnCollumn));
        // The next block shown is that of the step after the current one, so the last step has
        // nothing to compare with.
        if (i + 2 < std::size(shots)) {
            EXPECT_EQ(d["nextId"], Const::TutorialInfos[i + 2].BlockId);
        }
    }
    EXPECT_TRUE(d["tutorial"].is_null());
    EXPECT_FALSE(game().Tutorial()->node()->activeSelf());
    EXPECT_TRUE(DataManager::Instance().IsTutorialDone());
    EXPECT_TRUE(GameDataModel::LoadIsTutorialDone()) << "stored at once";
    EXPECT_FALSE(d["hand"].is_null());
    EXPECT_TRUE(GameDataModel::CheckExistentClassicGameData())
        << "the spawn after the fifth shot is ordinary";
    EXPECT_EQ(d["state"], "IS_PLAYING");

    std::vector<std::pair<std::string, int>> expected{{"g_tutorial_start", 1}, {"g_tutorial_end", 1}};
    // The step sent is not the number of the shot: the first start carries 1, the four later ones
    // 2, and each end 1.
    for (int i = 0; i < 4; ++i)
        expected.insert(expected.end(), {{"g_tutorial_start", 2}, {"g_tutorial_end", 1}});
    EXPECT_EQ(TutorialEvents(), expected);
}

TEST_F(TutorialTest, AStepEndsWithItsLengthInWholeSeconds) {
    // 140 frames at 60 a second are about 2.3 seconds, which count as 2. The second shot follows
    // within a second and gives 0.
    Run("start classic\nidle\nframes 140\nshoot 2\nidle\nshoot 2\nidle");
    std::vector<int> times;
    for (const json& e : Events())
        if (e["name"] == "g_tutorial_end") times.push_back(e["params"].back()[1]);
    EXPECT_EQ(times, (std::vector<int>{2, 0}));
}

TEST_F(TutorialTest, OnlyATapReleasedOverTheColumnSendsTheBlock) {
    Run("start classic\nidle");
    const Vexbrook::BoardGeometry& g = board().Geometry();
    float x2 = g.ColumnCentre(2), mid = g.MiddleY();
    // Each row is a touch that must not shoot. All go down at middle height, and the release point
    // is what differs.
    struct Touch {
        const char* what;
        float downX, upX, upY;
    } touches[] = {
        {"another column", g.ColumnCentre(0), g.ColumnCentre(0), mid},
        {"above the board", x2, x2, g.topEdge + 0.2f},
        {"below the band under the board where touches still count", x2, x2, g.touchBotEdge - 0.05f},
        {"dragged to another column", x2, g.ColumnCentre(4), mid},
    };
    for (const Touch& t : touches) {
        SCOPED_TRACE(t.what);
        Run(fmt::format(
            "touch down {} {}\nframes 1\ntouch move {} {}\nframes 12\ntouch up {} {}\nframes 2\nidle",
            t.downX, mid, t.upX, t.upY, t.upX, t.upY));
        json d = Dump();
        // A refused touch must leave board, hand and step as they were, which also gives the next
        // row the same starting state.
        EXPECT_EQ(Blocks(d), (std::set<Placed>{{2, 6, 2}, {3, 6, 1}}));
        EXPECT_EQ(d["hand"]["column"], 2);
        EXPECT_EQ(d["tutorial"]["step"], 0);
        EXPECT_FLOAT_EQ(board().BlockListener()->node()->position().x, SpawnX(2)) << "dragging moves nothing";
    }
    // Goes down over column 0 but is released over column 2, a little under the board's lower
    // edge, and still shoots.
    Run(fmt::format("touch down {} {}\nframes 1\ntouch up {} {}\nframes 1\nidle", g.ColumnCentre(0), mid, x2,
                    g.botEdge - 0.1f));
    EXPECT_EQ(Dump()["tutorial"]["step"], 1)
        << "the release over the column is what counts, also just below the drawn board";
}

TEST_F(TutorialTest, AnInterruptedTutorialStartsOverAndATournamentGameSkipsIt) {
    // Two shots bring the tutorial to step 2 before the new game, so being back at step 0 with the
    // first board shows a real restart.
    Run("start classic\nidle\nshoot 2\nidle\nshoot 2\nidle\nstart classic\nidle");
    json d = Dump();
    EXPECT_EQ(Blocks(d), (std::set<Placed>{{2, 6, 2}, {3, 6, 1}}));
    EXPECT_EQ(d["tutorial"], json({{"step", 0}, {"shown", true}}));
    EXPECT_FALSE(GameDataModel::LoadIsTutorialDone());

    // Column 0 is not where the tutorial's first step wants the block, so the landing shows that a
    // tournament game ignores the script even though the tutorial is not done.
    Run("start tournament\nidle\nclear-board\nhand 0\nshoot 0\nidle");
    d = Dump();
    EXPECT_TRUE(d["tutorial"].is_null());
    EXPECT_FALSE(game().Tutorial()->node()->activeSelf());
    EXPECT_EQ(CellId(d, 0, 6), 0) << "a tournament game is played as usual";
    EXPECT_FALSE(DataManager::Instance().IsTutorialDone());
}

}  // namespace
