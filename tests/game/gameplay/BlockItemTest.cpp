/*
 * Runs one test body for three kinds of collected item, with a recording effects object in place
 * of the real one. Each case pairs a block type with the recorder's list in which its flight must
 * appear.
 */
#include <gtest/gtest.h>
#include "engine/core/Node.h"
#include "game/gameplay/BlockController.h"
#include "game/gameplay/BoardManager.h"
#include "game/gameplay/FakeEffects.h"
#include "game/gameplay/GameManager.h"
#include "support/game/PlayingSceneFixture.h"

namespace {
using testing_support::FakeEffects;
using testing_support::PlayingSceneTest;
using Vexbrook::BlockType;

struct ItemCase {
    const char* name;
    BlockType type;
    // A pointer to member names the list without an object; the test binds it to its own recorder
    // with effects.*c.flights.
    std::vector<engine::Vec3> FakeEffects::*flights;
};

class BlockItemTest : public PlayingSceneTest, public ::testing::WithParamInterface<ItemCase> {};

// A collected item's flight starts where the item was when it was taken, plays once, and only
// the effect of its own kind is asked for.
TEST_P(BlockItemTest, FliesOnceFromWhereItWasTaken) {
    const ItemCase& c = GetParam();
    FakeEffects effects;
    game().SetEffects(&effects);
    Run("start classic\nclear-board\nplace 2 6 3");
    Vexbrook::BlockController* block = board().GetBlockScript(2, 6);
    block->SetItem(c.type);
    engine::Node* item = engine::FindDescendant(block->node(), "item");
    ASSERT_NE(item, nullptr);
    // Copied before the block is shifted by (1, 1), so a flight started from the later position
    // would fail the comparison.
    const engine::Vec3 taken = item->position();
    block->ExecuteItem();
    block->node()->setPosition(block->node()->position() + engine::Vec3{1, 1, 0});  // it moves on
    block->RunAnimationItem();
    block->RunAnimationItem();
    ASSERT_EQ((effects.*c.flights).size(), 1u);
    EXPECT_EQ((effects.*c.flights)[0].x, taken.x);
    EXPECT_EQ((effects.*c.flights)[0].y, taken.y);
    // The sum over the three lists also catches a flight recorded under a wrong kind.
    EXPECT_EQ(effects.coins.size() + effects.keys.size() + effects.piggyCoins.size(), 1u);
    // The recorder is a local, so the game must let go of it before it is destroyed.
    game().SetEffects(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Items, BlockItemTest,
                         ::testing::Values(ItemCase{"Coin", BlockType::COIN, &FakeEffects::coins},
                                           ItemCase{"Key", BlockType::KEY, &FakeEffects::keys},
                                           ItemCase{"PiggyCoin", BlockType::PIGGY_COIN,
                                                    &FakeEffects::piggyCoins}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
