/*
 * Checks the animated removal of one cell from a scroll strip: the cell fades out, the strip drops
 * to one cell fewer, the others slide to their new rest positions, and then the caller's action
 * runs once. The fixture builds a strip of three cells with the effect beside it on the same node.
 * The tests step frames and read alpha, cell count and positions to place each phase in time.
 */
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include "ScrollUiFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/MyScrollView.h"
#include "game/ui/MyScrollViewEffect.h"

using engine::Node;
using Vexbrook::MyScrollView;
using Vexbrook::MyScrollViewEffect;

// Three 200-wide cells 20 apart in a 600 x 300 strip: at -220, 0 and 220.
class MyScrollViewEffectTest : public scroll_test::ScrollUiTest {
protected:
    MyScrollViewEffectTest() {
        Node* strip = MakeRect(canvas, "Strip", {600, 300});
        MakeRect(MakeRect(strip, "Viewport", {600, 300}), "Content", {0, 0});
        view = strip->AddComponent<MyScrollView>();
        // Cell width 200 plus spacing 20 puts neighbouring cells 220 apart.
        view->spacing = 20;
        view->itemTemplate = std::make_shared<const nlohmann::json>(nlohmann::json{
            {"name", "Cell"}, {"rect", {{"size", {200, 300}}}}, {"components", {{{"type", "Image"}}}}});
        view->Init(3);
        effect = strip->AddComponent<MyScrollViewEffect>();
        StepFrames(1);
    }
    float X(int i) const { return view->CellAt(i)->localPosition().x; }
    // Steps until done() holds, at most `limit` frames; the frames it took.
    int StepUntil(const std::function<bool()>& done, int limit = 120) {
        int frames = 0;
        while (!done() && frames < limit) {
            StepFrames(1);
            ++frames;
        }
        // Reaching the limit is reported here, so a caller may use the returned count without
        // checking it.
        EXPECT_TRUE(done()) << "after " << frames << " frames";
        return frames;
    }

    MyScrollView* view;
    MyScrollViewEffect* effect;
};

TEST_F(MyScrollViewEffectTest, TheCellFadesOutGoesAndTheOthersSlideIntoPlace) {
    ASSERT_EQ(effect->myScroll, view);
    // The cells are held by pointer, as the indexes shift down by one once cell 0 is gone.
    Node* removed = view->CellAt(0);
    Node* middle = view->CellAt(1);
    Node* last = view->CellAt(2);
    int done = 0;
    effect->RemoveIndex(0, [&] { ++done; });

    StepFrames(15);
    auto* group = removed->GetComponent<engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_GT(group->alpha, 0);
    EXPECT_LT(group->alpha, 1);
    // The drop in maxItem marks the end of the fade; the 15 frames already stepped are added back.
    int fade = 15 + StepUntil([&] { return view->maxItem == 2; });
    EXPECT_NEAR(fade, 30, 3) << "half a second of fading";
    EXPECT_EQ(view->CellAt(0), middle);
    EXPECT_EQ(view->CellAt(1), last);

    // Two cells rest at -110 and 110; they slide there from 0 and 220 over half a second.
    StepFrames(15);
    // Halfway through the slide both cells must lie strictly between start and goal, which rules
    // out a jump.
    EXPECT_LT(X(0), 0);
    EXPECT_GT(X(0), -110);
    EXPECT_LT(X(1), 220);
    EXPECT_GT(X(1), 110);
    EXPECT_EQ(done, 0);
    int settle = 15 + StepUntil([&] { return done > 0; });
    // About 30 frames of sliding leave some 12 for the rest before the action.
    EXPECT_NEAR(settle, 42, 2) << "the slide and a short rest";
    EXPECT_FLOAT_EQ(X(0), -110);
    EXPECT_FLOAT_EQ(X(1), 110);
    // Another 60 frames would reveal an action that runs twice.
    StepFrames(60);
    EXPECT_EQ(done, 1);
}

TEST_F(MyScrollViewEffectTest, ANonexistentCellIsLoggedAndNothingMoves) {
    engine::Log::TakeLines();
    effect->RemoveIndex(3);
    effect->RemoveIndex(-1);
    EXPECT_EQ(engine::Log::TakeLines().size(), 2u);
    // Longer than a fade and a slide together, about 30 + 42 frames, so a removal started by
    // mistake would have shown by now.
    StepFrames(90);
    EXPECT_EQ(view->maxItem, 3);
    EXPECT_FLOAT_EQ(X(0), -220);
}
