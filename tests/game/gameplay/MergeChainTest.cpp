#include <gtest/gtest.h>
#include "game/data/DataManager.h"
#include "game/gameplay/BoardManager.h"
#include "game/gameplay/FakeEffects.h"
#include "game/gameplay/GameManager.h"
#include "support/game/PlayingSceneFixture.h"

namespace {
using testing_support::PlayingSceneTest;
using MergeChainTest = PlayingSceneTest;

// Column 2 holds an 8 over a 4; a 4 sent up column 2 merges upward twice.
TEST_F(MergeChainTest, WorkedExampleMergesUpwardTwice) {
    Run("start classic\nclear-board\nplace 2 6 2\nplace 2 5 1\nhand 1\nidle");
    int pushBefore = Dump()["moveUpCount"];
    auto d = Run("shoot 2\nidle\ndump").back();
    EXPECT_EQ(CellId(d, 2, 6), 3);
    EXPECT_EQ(CellId(d, 2, 5), -1);
    EXPECT_EQ(CellId(d, 2, 4), -1);
    EXPECT_EQ(d["score"], 24);
    EXPECT_EQ(d["moveUpCount"].get<int>() - pushBefore, 18);
    EXPECT_EQ(d["highestBlockId"], 3);
    EXPECT_FALSE(d["hand"].is_null());
    EXPECT_FALSE(d["isDroppingBlocks"]);
}

}  // namespace

namespace {
using Vexbrook::Point;

struct LandingCase {
    const char* name;
    const char* setup;  // place lines, then the hand and the column to shoot
    int column;
    std::vector<std::pair<Point, int>> expected;  // id per cell; -1 for empty
    int score;
};

class LandingTest : public PlayingSceneTest, public ::testing::WithParamInterface<LandingCase> {};

TEST_P(LandingTest, ResolvesAsTheRulesSay) {
    const LandingCase& c = GetParam();
    Run(std::string("start classic\nclear-board\n") + c.setup + "\nidle");
    auto d = Run("shoot " + std::to_string(c.column) + "\nidle\ndump").back();
    for (auto& [p, id] : c.expected) EXPECT_EQ(CellId(d, p.x, p.y), id) << p.ToString();
    EXPECT_EQ(d["score"], c.score);
}

const LandingCase kLandingCases[] = {

    // 2 + 2 + 2 in a row, the middle one sent last: the centre stays and takes both.
    LandingCase{
        "ThreeInARow", "place 1 6 0\nplace 3 6 0\nhand 0", 2, {{{2, 6}, 2}, {{1, 6}, -1}, {{3, 6}, -1}}, 8},
    // Equal above and left: the landed block takes both, then flies up into the hole above.
    LandingCase{"AboveAndSide",
                "place 2 6 0\nplace 1 6 3\nplace 1 5 0\nhand 0",
                2,
                {{{2, 6}, 2}, {{2, 5}, -1}, {{1, 5}, -1}, {{1, 6}, 3}},
                8},
    // Equal only above: the result is in the upper cell.
    LandingCase{"OnlyAbove", "place 2 6 4\nhand 4", 2, {{{2, 6}, 5}, {{2, 5}, -1}}, 64},
    // A tie between two centres of one row goes to the cell being examined.
    LandingCase{"TieInOneRowKeepsTheExaminedCell",
                "place 2 6 0\nplace 1 6 1\nhand 0",
                2,
                {{{2, 6}, 2}, {{1, 6}, -1}},
                12},
    // Three blocks absorbed into a 128K make 256K, never more.
    LandingCase{"NeverBeyond256K",
                "place 2 6 16\nplace 1 5 16\nplace 1 6 3\nplace 3 5 16\nplace 3 6 3\nhand 16",
                2,
                {{{2, 6}, 17}, {{2, 5}, -1}},
                262144},
    // A full column whose lowest block equals the hand: that block doubles, the chain goes on.
    LandingCase{"FullColumnDoubles",
                "place 2 6 5\nplace 2 5 6\nplace 2 4 7\nplace 2 3 8\nplace 2 2 9\nplace 2 1 1\nplace 2 0 "
                "0\nplace 1 0 "
                "3\nhand 0",
                2,
                {{{2, 1}, 2}, {{2, 0}, -1}},
                4 + 8},
    // A full column whose lowest block differs keeps the block in hand.
    LandingCase{
        "FullColumnDiffers",
        "place 2 6 5\nplace 2 5 6\nplace 2 4 7\nplace 2 3 8\nplace 2 2 9\nplace 2 1 1\nplace 2 0 0\nhand 3",
        2,
        {{{2, 0}, 0}},
        0}};

INSTANTIATE_TEST_SUITE_P(Shots, LandingTest, ::testing::ValuesIn(kLandingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MergeChainTest, ACentreReachedTwiceInOnePassMergesOnce) {
    Run("start classic\nclear-board\nplace 1 6 0\nplace 2 6 0\nplace 3 6 0\nplace 2 5 2\nidle");
    int pushBefore = board().MoveUpCount();
    board().SetIsDroppingBlocks(true);
    board().Chain().AbsorbBlocks({{}, {{1, 6}, {2, 6}}, -1, nullptr, {}});
    auto d = Run("idle\ndump").back();
    EXPECT_EQ(CellId(d, 2, 6), 3);
    EXPECT_EQ(CellId(d, 2, 5), -1);
    // Two passes merged and one closed the chain: a second merge in the first pass would
    // have left one pass fewer.
    EXPECT_EQ(board().MoveUpCount() - pushBefore, 18);
}

TEST_F(MergeChainTest, CombosRaiseUpToTheLastScoreAndPayTheirCoins) {
    Run("start classic");
    struct Row {
        int in, out, coins;
    };
    // ComboScores has 7 entries; ComboCoins "0, 0, 0, 1, 2, 3" pays its last entry beyond it.
    for (Row r :
         {Row{-1, 0, 0}, {0, 1, 0}, {1, 2, 0}, {2, 3, 1}, {3, 4, 2}, {4, 5, 3}, {5, 6, 3}, {6, 6, 3}}) {
        int before = Vexbrook::DataManager::Instance().Coin();
        EXPECT_EQ(board().Chain().CalculateComboAndCoin(r.in), r.out) << r.in;
        EXPECT_EQ(Vexbrook::DataManager::Instance().Coin() - before, r.coins) << r.in;
    }
}

TEST_F(MergeChainTest, BannersStartAtComboTwo) {
    testing_support::FakeEffects effects;
    game().SetEffects(&effects);
    Run("start classic\nplace 2 6 3");
    for (int combo = 0; combo <= 6; ++combo)
        board().Chain().SummaryMergedBlocks(board().GetBlockScript(2, 6), combo);
    using Vexbrook::Combo;
    std::vector<Combo> expected{Combo::NICE, Combo::GREAT, Combo::FASCINATING, Combo::EXPERT,
                                Combo::MAGNIFICENT};
    EXPECT_EQ(effects.combos, expected);
    game().SetEffects(nullptr);
}

TEST_F(MergeChainTest, A256KSentIntoAFullColumnOnA256KBlastsBothAsTwo256KMeetingDo) {
    // A run whose highest block is 256K (so a double offer is pending from the start block) and
    // whose column 0 is full over a 256K.
    std::string script = "start classic 17\nclear-board\nplace 0 0 17\n";
    for (int y = 1; y < 7; ++y) script += "place 0 " + std::to_string(y) + (y % 2 ? " 4\n" : " 5\n");
    Run(script + "hand 17\nidle");  // the start block without an item, whose coins would count
    int coins = Vexbrook::DataManager::Instance().Coin();
    int score = Dump()["score"];
    auto d = Run("shoot 0\nidle\ndump").back();
    EXPECT_EQ(CellId(d, 0, 0), -1) << "both blasted";
    EXPECT_EQ(CellId(d, 0, 1), 4);
    EXPECT_EQ(Vexbrook::DataManager::Instance().Coin() - coins, 600);
    EXPECT_EQ(d["score"], score) << "a blast scores nothing";
    EXPECT_EQ(d["highestBlockId"], 17);
    EXPECT_EQ(d["popupsAsked"], nlohmann::json::array()) << "no 256K is offered for doubling";
    EXPECT_FALSE(d["hand"].is_null());
    EXPECT_FALSE(d["isDroppingBlocks"]);
}

TEST_F(MergeChainTest, Two256KBlocksBlastForCoinsAndFreezeInput) {
    Run("start speed\nclear-board\nplace 2 6 17\nplace 1 6 16\nhand 16\nidle");
    int coins = Vexbrook::DataManager::Instance().Coin();
    int score = Dump()["score"];
    Run("shoot 1");
    for (int i = 0; i < 60 && board().BlastCount() == 0; ++i) StepFrames(1);
    ASSERT_GT(board().BlastCount(), 0);
    float sunk = Dump()["blocksAreaOffset"];
    StepFrames(10);
    EXPECT_EQ(Dump()["blocksAreaOffset"].get<float>(), sunk) << "the stone does not move during a blast";
    auto d = Run("idle\ndump").back();
    EXPECT_EQ(d["blastCount"], 0);
    EXPECT_EQ(CellId(d, 1, 6), -1);
    EXPECT_EQ(CellId(d, 2, 6), -1);
    EXPECT_EQ(Vexbrook::DataManager::Instance().Coin() - coins, 600);
    EXPECT_EQ(d["score"].get<int>() - score, 262144) << "the merge into 256K scores, the blast does not";
}

}  // namespace
