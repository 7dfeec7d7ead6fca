/*
 * Checks that a game can be stored and continued with the same board, hand, range, score and
 * depth. A state is saved through the game or built by hand as GameData, then passed to
 * ContinueGame and compared with a dump. The mode is not taken from the stored data here, so it
 * has to fit before continuing.
 */
#include <gtest/gtest.h>
#include "game/data/DataManager.h"
#include "game/data/GameDataModel.h"
#include "game/gameplay/BoardManager.h"
#include "game/gameplay/GameManager.h"
#include "support/game/PlayingSceneFixture.h"

namespace {
using SaveRestoreTest = testing_support::PlayingSceneTest;
using Vexbrook::GameDataModel;

// Picks the parts of a dump that must survive a relaunch. The hand's column is left out, and the
// test checks it separately.
nlohmann::json RunState(const nlohmann::json& d) {
    return {{"board", d["board"]},
            {"hand", d["hand"]["id"]},
            {"handType", d["hand"]["type"]},
            {"nextId", d["nextId"]},
            {"blockIdMark", d["blockIdMark"]},
            {"minBlockId", d["minBlockId"]},
            {"maxBlockId", d["maxBlockId"]},
            {"score", d["score"]},
            {"life", d["life"]}};
}

TEST_F(SaveRestoreTest, ARunStoredAndContinuedAfterARelaunchIsTheSameRun) {
    Run("start classic 9\nclear-board\nplace 0 6 4 COIN\nplace 0 5 2\nplace 3 6 8 KEY\nplace 4 6 1 "
        "PIGGY_COIN\n"
        "hand 5 KEY\nnext 3\nidle");
    game().SaveGame();
    auto before = RunState(Dump());

    // The expected state was taken before this point, because after the restart only what was
    // stored can bring the run back.
    Restart();
    LoadPlayingScene();
    auto stored = GameDataModel::LoadClassicGameData();
    ASSERT_TRUE(stored.has_value());
    game().ContinueGame(*stored);
    auto d = Run("idle\ndump").back();
    EXPECT_EQ(RunState(d), before);
    EXPECT_EQ(d["hand"]["column"], 2);
    EXPECT_TRUE(board().IsShowedPopupDouble()) << "the 1024 start block left a doubling offer";
}

TEST_F(SaveRestoreTest, ARunStoredMidChainComesBackSettled) {
    Run("start classic\nidle");
    Vexbrook::GameData data;
    data.Life = 1;
    // Cell (2, 5) is empty above two 4s, as in a chain cut short. They close up and make an 8,
    // which stops under the 16.
    data.ListBlocksData = {{2, 6, 3, Vexbrook::BlockType::NONE},
                           {2, 4, 1, Vexbrook::BlockType::NONE},
                           {2, 3, 1, Vexbrook::BlockType::NONE}};
    data.BlockListener = {0, 0, 2, Vexbrook::BlockType::NONE};
    data.BlocksAreaPosition = board().GetBlocksAreaPosition();
    data.BlockIdMark = 7;
    data.NextId = 4;
    game().ContinueGame(data);
    auto d = Run("idle\ndump").back();
    EXPECT_EQ(CellId(d, 2, 6), 3);
    EXPECT_EQ(CellId(d, 2, 5), 2) << "the blocks below the hole flew up and merged";
    EXPECT_EQ(CellId(d, 2, 4), -1);
    EXPECT_EQ(CellId(d, 2, 3), -1);
    EXPECT_EQ(d["hand"]["id"], 2) << "a settled restore spawns nothing";
}

TEST_F(SaveRestoreTest, ASunkSpeedRunKeepsItsDepthAndPush) {
    Run("start speed\nclear-board\nplace 1 6 3\nframes 50");
    board().moveUpCount = 4;
    game().SaveGame();
    float sunk = Dump()["blocksAreaOffset"];
    auto stored = GameDataModel::LoadSpeedGameData();
    ASSERT_TRUE(stored.has_value());
    Run("start classic\nidle");
    // The classic game in between changed the mode, so it is set back before the speed run
    // continues.
    Vexbrook::DataManager::Instance().SetGameMode(Vexbrook::GameMode::SPEED);
    game().ContinueGame(*stored);
    EXPECT_NEAR(Dump()["blocksAreaOffset"].get<float>(), sunk, 1e-5f);
    EXPECT_EQ(board().MoveUpCount(), 4);
}

}  // namespace
