/*
 * Checks how touches become pointer events on UI nodes: which node is hit, which handler hears of
 * it and what a Button makes of it. Touches are given in canvas coordinates by the fixture's
 * helpers, and stepping a frame lets the event system act on them. Results are read from click
 * counters, from a component that records events in order, and from the button's state and tint.
 * The fixture supplies one canvas, and the layouts are centred on it so that hits and misses
 * follow from half the widths.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectMask.h"

using namespace engine;
using ui_test::UiTest;

namespace {
constexpr Vec2 kCentre{540, 960};

// Writes down every pointer event it hears.
class Recorder : public Component,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler {
public:
    // Must be set before the first event arrives, as Say uses it without a check. The vector
    // belongs to the test and has to outlive the events.
    std::vector<std::string>* log = nullptr;
    void OnPointerEnter(PointerEventData&) override { Say("enter"); }
    void OnPointerExit(PointerEventData&) override { Say("exit"); }
    void OnPointerDown(PointerEventData&) override { Say("down"); }
    void OnPointerUp(PointerEventData&) override { Say("up"); }
    void OnPointerClick(PointerEventData&) override { Say("click"); }

private:
    // Entries read like "panel down", so one log can show both the receiver and the order.
    void Say(const char* what) { log->push_back(node()->name() + " " + what); }
};
}  // namespace

class EventSystemTest : public UiTest {
protected:
    // Created before the test body runs, so a canvas made later with order -1 lies beneath it.
    EventSystemTest() { canvas = MakeCanvas(); }
    Canvas* canvas;
};

TEST_F(EventSystemTest, AClickReachesTheTopMostButtonOnly) {
    int below = 0, above = 0, otherCanvas = 0;
    // Counted from the centre, the buttons reach 150, 100 and 300 to each side, and the later
    // sibling lies on top. The taps at 0, 120 and 250 therefore each have a different topmost
    // button.
    MakeButton(canvas->node(), "below", {0, 0}, {300, 300}, &below);
    MakeButton(canvas->node(), "above", {0, 0}, {200, 200}, &above);
    Canvas* under = MakeCanvas(-1);
    MakeButton(under->node(), "underneath", {0, 0}, {600, 600}, &otherCanvas);

    Tap(kCentre);
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);
    Tap(kCentre + Vec2{120, 0});  // outside "above", inside "below"
    EXPECT_EQ(below, 1);
    Tap(kCentre + Vec2{250, 0});  // only the lower canvas has a button here
    EXPECT_EQ(otherCanvas, 1);
    EXPECT_EQ(above + below, 2);
    Tap(kCentre + Vec2{400, 600});  // nothing
    EXPECT_EQ(above + below + otherCanvas, 3);
}

TEST_F(EventSystemTest, WhatMayNotTakeTheClickLetsItThroughOrSwallowsIt) {
    enum class Block {
        NotInteractable,
        GroupNotInteractable,
        GroupPassesRaycasts,
        NotARaycastTarget,
        Masked
    };
    struct Case {
        const char* what;
        Block block;
        bool frontClicked, backClicked;
    };
    // The first two cases still catch the touch, so the button behind stays quiet. In the other
    // three the front button isn't hit at all and the one behind gets the click.
    const Case cases[] = {
        {"a button that is not interactable takes the press but does nothing", Block::NotInteractable, false,
         false},
        {"a group that is not interactable", Block::GroupNotInteractable, false, false},
        {"a group that lets raycasts through", Block::GroupPassesRaycasts, false, true},
        {"an image that is not a raycast target", Block::NotARaycastTarget, false, true},
        {"a button outside its rect mask", Block::Masked, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int front = 0, back = 0;
        // Holds everything a case builds, so that one Destroy removes it.
        Node* holder = MakeRect(canvas->node(), "holder", {0, 0}, {1080, 1920});
        MakeButton(holder, "back", {0, 0}, {400, 400}, &back);
        // Comes after "back" among the siblings, so what it holds lies in front.
        Node* group = MakeRect(holder, "group", {0, 0}, {400, 400});
        Button* b = MakeButton(group, "front", {0, 0}, {200, 200}, &front);
        switch (c.block) {
            case Block::NotInteractable:
                b->setInteractable(false);
                break;
            case Block::GroupNotInteractable:
                group->AddComponent<CanvasGroup>()->interactable = false;
                break;
            case Block::GroupPassesRaycasts:
                group->AddComponent<CanvasGroup>()->blocksRaycasts = false;
                break;
            case Block::NotARaycastTarget:
                b->node()->GetComponent<Image>()->raycastTarget = false;
                break;
            case Block::Masked:
                group->AddComponent<RectMask>();
                // The mask now reaches 20 to each side, while the button keeps its 100. The tap at
                // 50 is inside the button but outside the mask.
                group->AddRect().sizeDelta = {40, 40};
                break;
        }
        Tap(kCentre + Vec2{50, 50});
        EXPECT_EQ(front, c.frontClicked ? 1 : 0);
        EXPECT_EQ(back, c.backClicked ? 1 : 0);
        // A leftover button would take the next case's taps, so the holder goes and a frame is
        // stepped to carry that out.
        Destroy(holder);
        StepFrames(1);
    }
}

TEST_F(EventSystemTest, EventsBubbleToTheNearestHandlerInOrder) {
    std::vector<std::string> log;
    Node* panel = MakeRect(canvas->node(), "panel", {0, 0}, {400, 400});
    panel->AddComponent<Recorder>()->log = &log;
    // The icon has no handlers, so events that hit it must travel up to the panel.
    Image* icon = MakeImage(panel, "icon", {0, 0}, {100, 100});
    Down(kCentre);
    // A frame between press and release lets each be handled by itself.
    StepFrames(1);
    Up(kCentre);
    StepFrames(1);
    // Lifting the finger also ends the hover, so the exit comes last, after the click.
    EXPECT_EQ(log, (std::vector<std::string>{"panel enter", "panel down", "panel up", "panel click",
                                             "panel exit"}));
    // The raycast reports the node that was hit, not the parent that handles its events. It
    // expects screen coordinates, hence the conversion.
    EXPECT_EQ(EventSystem::current().RaycastScreen(Canvas::CanvasToScreen(kCentre)), icon->node());

    // Released elsewhere: no click.
    log.clear();
    Down(kCentre);
    StepFrames(1);
    // The panel ends at 200, so this leaves it while the finger is still down.
    Move(kCentre + Vec2{400, 0});
    StepFrames(1);
    Up(kCentre + Vec2{400, 0});
    StepFrames(1);
    // The exit comes with the move. The release still goes to the panel because that is where the
    // press began.
    EXPECT_EQ(log, (std::vector<std::string>{"panel enter", "panel down", "panel exit", "panel up"}));
}

TEST_F(EventSystemTest, ButtonTintsItsImageByState) {
    int clicks = 0;
    Button* b = MakeButton(canvas->node(), "btn", {0, 0}, {200, 200}, &clicks);
    // Distinct colours for pressed and selected make it visible which state the tint follows.
    b->colors.pressedColor = {1, 0, 0, 1};
    b->colors.selectedColor = {0, 0, 1, 1};
    auto* image = b->node()->GetComponent<Image>();
    StepFrames(1);
    EXPECT_TRUE(ui_test::NearColor(image->crossFadeColor(), b->colors.normalColor));

    Down(kCentre);
    StepFrames(1);
    EXPECT_EQ(b->currentSelectionState(), SelectionState::Pressed);
    // The state changes at once but the tint takes time.
    StepFrames(2);  // part of the 0.1 s fade
    Color midway = image->crossFadeColor();
    // The pressed colour has no green, so a value above 0.05 shows that the fade isn't over yet.
    EXPECT_GT(midway.g, 0.05f);
    EXPECT_LT(midway.g, 0.95f);
    // Eight frames since the press are enough to finish the fade. The later checks step eight for
    // the same reason.
    StepFrames(5);
    EXPECT_TRUE(ui_test::NearColor(image->crossFadeColor(), {1, 0, 0, 1}));
    EXPECT_EQ(image->color(), Color::White());  // the designer's colour stays

    Up(kCentre);
    StepFrames(8);
    // A released button stays selected and doesn't go straight back to normal.
    EXPECT_EQ(b->currentSelectionState(), SelectionState::Selected);
    EXPECT_TRUE(ui_test::NearColor(image->crossFadeColor(), {0, 0, 1, 1}));

    Tap(kCentre + Vec2{400, 400});  // pressing nothing takes the selection away
    StepFrames(8);
    EXPECT_EQ(b->currentSelectionState(), SelectionState::Normal);

    // The button itself isn't touched: the group on its canvas is enough to disable it.
    canvas->node()->AddComponent<CanvasGroup>()->interactable = false;
    StepFrames(8);
    EXPECT_EQ(b->currentSelectionState(), SelectionState::Disabled);
    EXPECT_TRUE(ui_test::NearColor(image->crossFadeColor(), b->colors.disabledColor));
}

TEST_F(EventSystemTest, PressIsWhatAClickDoesWhenTheButtonMayBeClicked) {
    int clicks = 0;
    Button* b = MakeButton(canvas->node(), "btn", {0, 0}, {200, 200}, &clicks);
    b->Press();
    EXPECT_EQ(clicks, 1);
    b->setInteractable(false);
    b->Press();
    // Made interactable again before it is deactivated, so the second refusal can come from
    // nothing but the inactive node.
    b->setInteractable(true);
    b->node()->SetActive(false);
    b->Press();
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, ClickListenersMayBeReplacedWhileTheClickRuns) {
    int clicks = 0, replaced = 0;
    Button* b = MakeButton(canvas->node(), "btn", {0, 0}, {200, 200}, &clicks);
    // Clears the list it is being called from and then still uses its captures b and replaced, so
    // a running listener has to survive its own removal.
    b->onClick.AddListener([b, &replaced] {
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener([&replaced] { ++replaced; });
    });
    Tap(kCentre);
    EXPECT_EQ(clicks, 1);
    // A listener added during a click waits for the next one.
    EXPECT_EQ(replaced, 0);
    Tap(kCentre);
    // The original counter was removed with the rest, so the second tap reaches just the
    // replacement.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(replaced, 1);
}

TEST_F(EventSystemTest, AButtonDestroyedByItsOwnClickLeavesNothingDangling) {
    int clicks = 0;
    Button* b = MakeButton(canvas->node(), "btn", {0, 0}, {200, 200}, &clicks);
    // Destroys the node while the event system is still delivering the click to it.
    b->onClick.AddListener([b] { Destroy(b->node()); });
    Tap(kCentre);
    // Lands where the button was. The count must stay at 1, with no event sent to the destroyed
    // node.
    Tap(kCentre);
    EXPECT_EQ(clicks, 1);
    // The press had selected the button, so the selection must be cleared along with it.
    EXPECT_EQ(EventSystem::current().currentSelectedGameObject(), nullptr);
}

TEST_F(EventSystemTest, TellsWhetherThePointerIsOverUiWithoutTakingTheTouch) {
    // A plain image without handlers: being over the UI depends on what is hit, not on whether
    // anything listens.
    MakeImage(canvas->node(), "panel", {0, 0}, {200, 200});
    EXPECT_FALSE(EventSystem::current().IsPointerOverUI());
    Down(kCentre);
    StepFrames(1);
    EXPECT_TRUE(EventSystem::current().IsPointerOverUI());
    EXPECT_EQ(engine().input().touchCount(), 1);  // the board still sees the touch
    // The panel ends at 100, so the finger is now over nothing, though still down.
    Move(kCentre + Vec2{300, 0});
    StepFrames(1);
    EXPECT_FALSE(EventSystem::current().IsPointerOverUI());
    Up(kCentre);
    StepFrames(1);
}
