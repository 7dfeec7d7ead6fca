/*
 * Exercises the swap and hammer skills from button press to settled board. A press either leaves a
 * toast, opens the shop or puts the footer into a using state, paid for by a charge or by coins;
 * touches on blocks then choose the target, and "idle" lets the resulting chain finish, after
 * which the state is back to NOT_USE. The cases read the footer, the stored data, the toasts and
 * the board dump side by side, since a refused skill must leave state and charges untouched.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>
#include "engine/core/Node.h"
#include "game/data/DataManager.h"
#include "game/data/GameDataModel.h"
#include "game/gameplay/BlockController.h"
#include "game/gameplay/BoardManager.h"
#include "game/gameplay/FooterManager.h"
#include "game/gameplay/HudFixture.h"

namespace {
using Vexbrook::DataManager;
using Vexbrook::Skill;
using Vexbrook::SkillStatus;

class SkillTest : public testing_support::HudTest {
protected:
    Vexbrook::FooterManager& footer() { return *game().FooterManager(); }
    DataManager& data() { return DataManager::Instance(); }
    // Swap comes first in the stored list, hammer second. The footer texts are refreshed by hand
    // after the write.
    void SetCharges(int swap, int hammer) {
        data().SetSkillNumbers({swap, hammer});
        footer().ChangeTextSkillNumbers(int(Skill::SWAP));
        footer().ChangeTextSkillNumbers(int(Skill::HAMMER));
    }
    // Touches the block in the cell down and up again, a frame each.
    void Pick(int x, int y) {
        // The cell must hold a block, as its node is dereferenced to find where to touch.
        engine::Vec3 p = board().Grid().Get(x, y)->node()->position();
        Run(fmt::format("touch down {} {}\nframes 1\ntouch up {} {}\nframes 1", p.x, p.y, p.x, p.y));
    }
    // Toasts already taken do not come back, so each check sees just those raised since the
    // previous one.
    std::vector<std::string> Toasts() { return game().TakeToasts(); }
};

TEST_F(SkillTest, TheButtonsTellWhyASkillCannotStart) {
    Run("start classic\nclear-board\nidle");
    SetCharges(1, 1);
    Run("press btnSwap\npress btnHammer");
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"No adjacent blocks on board!", "No blocks on board!"}));
    // Columns 0 and 3 of the same row do not touch, so two blocks on the board are still not
    // enough for a swap.
    Run("place 0 6 1\nplace 3 6 2\nidle\npress btnSwap");
    EXPECT_EQ(Toasts(), std::vector<std::string>{"No adjacent blocks on board!"});
    EXPECT_EQ(footer().SkillState(), SkillStatus::NOT_USE);
    EXPECT_EQ(data().SkillNumbers(), (std::vector<int>{1, 1})) << "a refused skill costs nothing";
}

TEST_F(SkillTest, NoSkillStartsWhileAShotResolvesOrTheTutorialRuns) {
    Run("start classic\nclear-board\nplace 2 6 1\nidle");
    SetCharges(1, 1);
    // A single frame leaves the shot unresolved when the button is pressed.
    Run("shoot 0\nframes 1\npress btnHammer");
    EXPECT_EQ(Toasts(), std::vector<std::string>{"Please wait for all animations to be done!"});
    Run("idle");
    data().SetIsTutorialDone(false);
    Run("press btnHammer");
    EXPECT_TRUE(Toasts().empty());
    EXPECT_EQ(footer().SkillState(), SkillStatus::NOT_USE);
    EXPECT_EQ(data().SkillNumbers(), (std::vector<int>{1, 1}));
}

TEST_F(SkillTest, HammerWithoutChargeOrCoinsShakesThenOpensTheShop) {
    Run("start classic\nclear-board\nplace 2 6 1\nidle");
    SetCharges(0, 0);
    data().SetCoin(150);
    Run("press btnHammer");
    // The empty check comes first because back() on an empty vector is undefined.
    EXPECT_TRUE(game().PopupsAsked().empty() || game().PopupsAsked().back() != "SHOP");
    Run("press btnHammer");
    EXPECT_EQ(game().PopupsAsked().back(), "SHOP");
    EXPECT_EQ(footer().SkillState(), SkillStatus::NOT_USE);
    EXPECT_EQ(data().Coin(), 150);
}

TEST_F(SkillTest, AChargeIsUsedFirstAndThenTheSkillCostsCoins) {
    Run("start classic\nclear-board\nplace 2 6 1\nplace 3 6 2\nidle");
    SetCharges(1, 0);
    data().SetCoin(1000);
    EXPECT_TRUE(Shown("btnSwap/CircleNumbers"));
    Run("press btnSwap");
    EXPECT_EQ(footer().SkillState(), SkillStatus::USING_SWAP);
    EXPECT_EQ(data().SkillNumbers()[0], 0);
    EXPECT_FALSE(Shown("btnSwap/CircleNumbers"));
    EXPECT_EQ(data().Coin(), 1000);
    Run("press btnHammer");
    EXPECT_EQ(footer().SkillState(), SkillStatus::USING_SWAP) << "a chosen skill cannot be exchanged";
    footer().StopUsingSkill(int(Skill::SWAP));
    Run("press btnSwap");
    // The stopped swap did not return its charge, so this one is paid in coins: 1000 - 300 = 700.
    EXPECT_EQ(data().Coin(), 700);
}

TEST_F(SkillTest, SwapKeepsTheFirstPickWhenItIsPickedAgainThenSwapsAndMerges) {
    // 4 | 2 4 in the top row: swapping the 2 and the right 4 puts the 4s side by side.
    Run("start classic\nclear-board\nplace 1 6 1\nplace 2 6 0\nplace 3 6 1\nidle");
    SetCharges(1, 0);
    Run("press btnSwap");
    Pick(2, 6);
    // The second touch on the same block is refused, yet the first pick stays and the next touch
    // completes the pair.
    Pick(2, 6);
    EXPECT_EQ(Toasts(), std::vector<std::string>{"Please choose an adjacent block!"});
    EXPECT_EQ(board().swapPoint1, (Vexbrook::Point{2, 6}));
    Pick(3, 6);
    EXPECT_EQ(footer().SkillState(), SkillStatus::NOT_DONE);
    Run("frames 31\nidle");  // the turn itself, then the chain
    auto d = Dump();
    EXPECT_EQ(footer().SkillState(), SkillStatus::NOT_USE);
    EXPECT_EQ(CellId(d, 3, 6), 0) << "the 2 moved right";
    // The 8 may rest in either cell: id 2 plus -1 for the empty one gives 1, while two unmerged 4s
    // would give 1 + 1 = 2.
    EXPECT_EQ(CellId(d, 1, 6) + CellId(d, 2, 6), 1) << "the two 4s made one 8";
}

TEST_F(SkillTest, HammeringATopBlockFliesTheTwoBelowItUp) {
    Run("start classic\nclear-board\nplace 2 6 3\nplace 2 5 1\nplace 2 4 2\nidle");
    SetCharges(0, 1);
    Run("press btnHammer");
    EXPECT_EQ(footer().SkillState(), SkillStatus::USING_HAMMER);
    // This touch hits no block; it costs a toast but leaves the hammer in use, so the pick that
    // follows still works.
    Run("touch down 100 100\nframes 1\ntouch up 100 100\nframes 1");
    EXPECT_EQ(Toasts(), std::vector<std::string>{"Please choose a block!"});
    Pick(2, 6);
    Run("idle");
    auto d = Dump();
    EXPECT_EQ(CellId(d, 2, 6), 1);
    EXPECT_EQ(CellId(d, 2, 5), 2);
    EXPECT_EQ(CellId(d, 2, 4), -1);
    EXPECT_EQ(footer().SkillState(), SkillStatus::NOT_USE);
}

TEST_F(SkillTest, ASwapThatLeavesNoShotEndsTheRunAsAShotWould) {
    // A full board without equal neighbours; the 128 in hand fits only the lowest block of
    // column 0, which the swap takes away.
    std::string script = "start classic\nclear-board\n";
    // Sideways neighbours differ by 1 and vertical ones by 2, modulo 5, so none are equal. Row 0
    // reads 6, 7, 8, 9, 10, and only column 0 matches the hand's 6.
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 7; ++y) script += fmt::format("place {} {} {}\n", x, y, 6 + (x + 2 * y) % 5);
    Run(script + "hand 6\nidle");
    SetCharges(1, 0);
    Run("press btnSwap");
    Pick(0, 0);
    // Cell (0, 1) holds 6 + 2 = 8, so after the swap the lowest blocks are 8, 7, 8, 9, 10 and the
    // 6 in hand fits nowhere.
    Pick(0, 1);
    Run("frames 31\nidle");
    auto d = Dump();
    EXPECT_EQ(CellId(d, 0, 0), 8);
    EXPECT_EQ(d["state"], "IS_GAME_OVER");
    EXPECT_EQ(d["popupsAsked"], nlohmann::json::array({"REVIVE"}));
    EXPECT_EQ(footer().SkillState(), SkillStatus::NOT_USE);
    EXPECT_FALSE(Vexbrook::GameDataModel::CheckExistentClassicGameData()) << "an ended run is not kept";
}

TEST_F(SkillTest, ASkillThatMergedNothingDoesNotHoldTheTournamentClock) {
    Run("start tournament\nidle\nshoot 2\nidle\nclear-board\nplace 1 6 1\nplace 2 6 2\nidle");
    SetCharges(1, 1);
    Run("press btnSwap");
    // The two blocks are neighbours with different ids, so exchanging them starts no merge.
    Pick(1, 6);
    Pick(2, 6);
    Run("frames 31\nidle");
    EXPECT_FALSE(board().IsDroppingBlocks()) << "after a swap";
    Run("press btnHammer");
    Pick(2, 6);  // alone in its column: nothing flies up, no chain runs
    Run("idle");
    EXPECT_FALSE(board().IsDroppingBlocks()) << "after a hammer";
    // These 10860 frames end the run only if the clock is really counting; a dropping flag left
    // set by either skill would hold it.
    StepFrames(181 * 60);
    EXPECT_EQ(game().GameStatus(), Vexbrook::GameState::IS_GAME_OVER);
    EXPECT_EQ(game().PopupsAsked(), std::vector<std::string>{"TOURNAMENT_END"});
}

}  // namespace
