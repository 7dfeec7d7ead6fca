/*
 * Checks dragging, springing back, inertia, clamping and normalized positions of a scroll view by
 * watching the anchored y of its content. The fixture builds a 600-high view over 1500-high
 * content, so y runs from 0 at the top to 900 at the bottom. Tests drag with a simulated finger,
 * then step frames to let the movement play out before reading the position again.
 */
#include <gtest/gtest.h>
#include "UiFixture.h"
#include "engine/ui/ScrollRect.h"

using namespace engine;
using ui_test::UiTest;

namespace {
constexpr Vec2 kCentre{540, 960};
}

// A vertical list: a 400 x 600 viewport with a 400 x 1500 content, its top at the view's top.
class ScrollRectTest : public UiTest {
protected:
    ScrollRectTest() {
        Canvas* canvas = MakeCanvas();
        Node* view = MakeImage(canvas->node(), "ScrollView", {0, 0}, {400, 600})->node();
        Node* viewport = MakeRect(view, "Viewport", {0, 0}, {400, 600});
        viewport->AddRect() = {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
        content = MakeRect(viewport, "Content", {0, 0}, {400, 1500});
        // Stretches across the viewport's width and hangs from its top, 1500 high. The pivot at
        // the top makes an anchored y of 0 the start of the list.
        content->AddRect() = {{0, 1}, {1, 1}, {0.5f, 1}, {0, 1500}, {0, 0}};
        button = MakeButton(content, "row", {0, 0}, {300, 100}, &clicks);
        // The button covers 200 to 300 below the content's top, so its middle is 250 below it.
        button->node()->AddRect() = {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {300, 100}, {0, -200}};
        scroll = view->AddComponent<ScrollRect>();
        scroll->horizontal = false;
        StepFrames(1);
    }
    float contentY() const { return content->anchoredPosition().y; }

    Node* content;
    Button* button;
    ScrollRect* scroll;
    int clicks = 0;
};

TEST_F(ScrollRectTest, FindsItsViewportAndContentByName) {
    EXPECT_EQ(scroll->content(), content);
    EXPECT_EQ(scroll->viewport()->name(), "Viewport");
}

TEST_F(ScrollRectTest, DragMovesTheContentAndDoesNotClickTheButtonUnderIt) {
    // The view's top is 300 above the centre and the button's middle is 250 below that top, so the
    // middle is 50 above the centre.
    Vec2 onButton = kCentre + Vec2{0, 300 - 250};
    Drag(onButton, onButton + Vec2{0, 300}, 10);
    EXPECT_EQ(clicks, 0);
    // The drag starts once the finger has moved 10 screen pixels, then follows it.
    EXPECT_GT(contentY(), 250);
    EXPECT_NE(button->currentSelectionState(), SelectionState::Pressed);

    // Once it rests, a tap without moving clicks the button where it now is.
    StepFrames(300);
    // The button has moved up with the content by exactly contentY, so the tap is shifted by the
    // same amount.
    Tap(onButton + Vec2{0, contentY()});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollRectTest, ElasticContentSpringsBackIntoRangeAfterTheDrag) {
    Drag(kCentre, kCentre + Vec2{0, -300}, 10);  // pulled down past its top
    float stretched = contentY();
    EXPECT_LT(stretched, -50);
    EXPECT_GT(stretched, -280);  // the rubber band gives less than the finger moved
    // Six frames are enough to see the content on its way back but not yet home; the 60 after them
    // let it settle.
    StepFrames(6);
    EXPECT_GT(contentY(), stretched);
    EXPECT_LT(contentY(), -1);
    StepFrames(60);
    EXPECT_NEAR(contentY(), 0, 0.5f);
    // Vertically 1 is the top and 0 the bottom, so content at rest at its start reads 1.
    EXPECT_NEAR(scroll->normalizedPosition().y, 1, 0.01f);
}

TEST_F(ScrollRectTest, InertiaCarriesTheContentOnAndSlowsDown) {
    Drag(kCentre, kCentre + Vec2{0, 400}, 4);  // a quick flick upward
    float released = contentY();
    ASSERT_GT(scroll->velocity().y, 100);
    StepFrames(10);
    float afterTen = contentY();
    EXPECT_GT(afterTen, released);
    float speedAfterTen = scroll->velocity().y;
    EXPECT_LT(speedAfterTen, 2000);
    StepFrames(10);
    EXPECT_LT(scroll->velocity().y, speedAfterTen);
    StepFrames(600);
    // The speed must reach exactly zero and not just fade towards it, or the view would never come
    // to rest.
    EXPECT_EQ(scroll->velocity().y, 0);
    EXPECT_LE(contentY(), 900 + 0.5f);  // never rests past the end
}

TEST_F(ScrollRectTest, ClampedContentNeverLeavesTheRange) {
    scroll->movementType = ScrollRect::MovementType::Clamped;
    Drag(kCentre, kCentre + Vec2{0, -300}, 10);
    EXPECT_NEAR(contentY(), 0, 0.01f);
    // The finger travels 1400, well past the 900 there is to scroll, so the content has to stop at
    // the limit.
    Drag(kCentre, kCentre + Vec2{0, 1400}, 10);
    StepFrames(120);
    EXPECT_NEAR(contentY(), 900, 0.01f);
}

TEST_F(ScrollRectTest, NormalizedPositionRunsFromTheBottomToTheTop) {
    int changes = 0;
    // Setting a position moves the content at once, but the event waits for the next frame. The
    // two moves below therefore give one call, and frames without movement give none.
    scroll->onValueChanged.AddListener([&changes](Vec2) { ++changes; });
    scroll->setVerticalNormalizedPosition(0);
    EXPECT_NEAR(contentY(), 900, 0.01f);
    scroll->setVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(contentY(), 450, 0.01f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5f, 1e-4f);
    StepFrames(1);
    EXPECT_EQ(changes, 1);
    StepFrames(3);
    EXPECT_EQ(changes, 1);  // nothing moved
}

TEST_F(ScrollRectTest, StopMovementEndsAFling) {
    Drag(kCentre, kCentre + Vec2{0, 400}, 4);
    scroll->StopMovement();
    float at = contentY();
    StepFrames(10);
    // Compared exactly, since any leftover speed would shift the content within ten frames.
    EXPECT_EQ(contentY(), at);
}
