/*
 * Checks that a raycast at the screen's centre hits what the node tree shows at that very moment,
 * even when the tree changed since the last raycast. A table of cases drives one loop: build two
 * overlapping canvases, prepare them, step a frame, raycast, apply one change and raycast again
 * with no frame in between. Anything the raycaster keeps from the first raycast must therefore be
 * brought up to date by the second. The scene is emptied after each case so that the next one
 * starts from the same stage.
 */
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectMask.h"

using namespace engine;
using ui_test::UiTest;

namespace {
constexpr Vec2 kCentre{540, 960};
}

class UiRaycasterTest : public UiTest {
protected:
    // Two canvases with an image each over the centre: "high" (order 5, inside "panel") above "low".
    struct Stage {
        Canvas *low, *high;
        Node* panel;
        Image* image;  // "high"
    };
    // Both images cover the centre, so whenever "high" drops out of the raycast the hit falls
    // through to "low" and not to nothing.
    Stage Build() {
        Stage s;
        s.low = MakeCanvas(0);
        MakeImage(s.low->node(), "low", {0, 0}, {400, 400});
        s.high = MakeCanvas(5);
        s.panel = MakeRect(s.high->node(), "panel", {0, 0}, {400, 400});
        s.image = MakeImage(s.panel, "high", {0, 0}, {200, 200});
        return s;
    }
    // A canvas under `parent` with an image "nested" over the centre.
    Canvas* MakeNestedCanvas(Node* parent, int order, bool ownSorting) {
        // As large as the whole canvas and centred in its parent, so the image inside it lands on
        // the screen's centre too.
        Node* n = MakeRect(parent, "nestedCanvas", {0, 0}, {1080, 1920});
        auto* c = n->AddComponent<Canvas>();
        // The order is set even when the canvas does not sort on its own; the case with order 20
        // and no own sorting expects it to have no effect.
        c->setSortingOrder(order);
        c->overrideSorting = ownSorting;
        MakeImage(n, "nested", {0, 0}, {100, 100});
        return c;
    }
    std::string Hit() {
        Node* n = EventSystem::current().RaycastScreen(Canvas::CanvasToScreen(kCentre));
        return n ? n->name() : "nothing";
    }
    // Both roots are emptied because some cases move a canvas to the survivors, which a scene's
    // own root does not hold. Walking up by index relies on Destroy only marking a child: it has
    // to stay in the list until ProcessDestroys, or every second child would be skipped.
    void Clear() {
        for (Node* top : {root(), engine().survivorsRoot()})
            for (int i = 0; i < top->childCount(); ++i) Destroy(top->child(i));
        engine().ProcessDestroys();
    }
};

TEST_F(UiRaycasterTest, HitsWhatTheTreeShowsRightAfterItChanges) {
    struct Case {
        const char* what;
        // Null when the stage needs no preparation; the loop tests for that before calling it.
        std::function<void(Stage&)> before;  // before the last raycast
        std::function<void(Stage&)> change;
        const char *was, *now;  // hit before and after the change
    };
    // Takes a node or a component and completes the removal at once, unlike the case that only
    // marks the canvas and expects it to be passed over already.
    auto destroyNow = [this](auto* what) {
        Destroy(what);
        engine().ProcessDestroys();
    };
    // The panel moves aside with a mask; its image stays over the centre.
    auto maskAside = [](Stage& s) {
        // The panel, 400 wide, moves to x 640 to 1040, so its mask leaves out the centre at x 540.
        // The image's offset of -300 cancels the move and keeps it over the centre, where only the
        // mask can hide it.
        s.panel->AddComponent<RectMask>();
        s.panel->setAnchoredPosition({300, 0});
        s.image->node()->setAnchoredPosition({-300, 0});
    };
    // The panel moves aside; its image stays over the centre only while the panel is neither
    // scaled nor turned (the image's place depends on its parent's whole transform).
    auto panelAside = [](Stage& s) {
        // Scaled by 2, the offset of -300 becomes -600: the image is centred at x 540 + 300 - 600
        // = 240 and ends at 440, short of 540. Turned by 90 degrees, the offset points along y,
        // which leaves the image around x 840.
        s.panel->setAnchoredPosition({300, 0});
        s.image->node()->setAnchoredPosition({-300, 0});
    };
    // Ties between equal orders go to the canvas that comes later in the tree: "high" is made
    // after "low" and wins at order 0 until it becomes the first sibling. Survivors count as later
    // than the scene's nodes.
    const Case cases[] = {
        {"nothing changes", nullptr, [](Stage&) {}, "high", "high"},
        {"a canvas added above", nullptr,
         [this](Stage&) {
             MakeImage(MakeCanvas(9)->node(), "added", {0, 0}, {100, 100});
         },
         "high", "added"},
        {"the top canvas's node destroyed", nullptr, [&](Stage& s) { destroyNow(s.high->node()); }, "high",
         "low"},
        {"the top canvas destroyed", nullptr, [&](Stage& s) { destroyNow(s.high); }, "high", "low"},
        {"the top canvas marked to go at the end of the frame", nullptr, [](Stage& s) { Destroy(s.high); },
         "high", "low"},
        {"the top canvas's node deactivated", nullptr, [](Stage& s) { s.high->node()->SetActive(false); },
         "high", "low"},
        {"the top canvas's node activated again", [](Stage& s) { s.high->node()->SetActive(false); },
         [](Stage& s) { s.high->node()->SetActive(true); }, "low", "high"},
        {"the top canvas disabled", nullptr, [](Stage& s) { s.high->setEnabled(false); }, "high", "low"},
        {"the lower canvas ordered above", nullptr, [](Stage& s) { s.low->setSortingOrder(10); }, "high",
         "low"},
        {"equal orders: the later in the scene", nullptr, [](Stage& s) { s.high->setSortingOrder(0); },
         "high", "high"},
        {"equal orders, the top canvas moved first", [](Stage& s) { s.high->setSortingOrder(0); },
         [](Stage& s) { s.high->node()->SetAsFirstSibling(); }, "high", "low"},
        {"a nested canvas with its own sorting above all", nullptr,
         [this](Stage& s) { MakeNestedCanvas(s.low->node(), 20, true); }, "high", "nested"},
        {"a nested canvas without its own sorting stays in its parent", nullptr,
         [this](Stage& s) { MakeNestedCanvas(s.low->node(), 20, false); }, "high", "high"},
        {"a nested canvas turns its own sorting on",
         [this](Stage& s) { MakeNestedCanvas(s.low->node(), 20, false); },
         [](Stage& s) {
             // Written by plain assignment, not through a setter call as the sorting order is, and
             // the next raycast must notice it all the same.
             s.low->node()->Find("nestedCanvas")->GetComponent<Canvas>()->overrideSorting = true;
         },
         "high", "nested"},
        {"the top canvas moved under the lower one takes its order",
         [this](Stage&) {
             // Order 3 lies between the two canvases. Once "high" sits under "low" it loses its
             // order 5 and sorts with its parent at 0, so "middle" comes out on top.
             MakeImage(MakeCanvas(3)->node(), "middle", {0, 0}, {100, 100});
         },
         [](Stage& s) { s.high->node()->SetParent(s.low->node()); }, "high", "middle"},
        {"the lower canvas moved under the top one, after its panel", nullptr,
         [](Stage& s) { s.low->node()->SetParent(s.high->node()); }, "high", "low"},
        {"among equal orders the survivors come after the scene",
         [this](Stage& s) { engine().DontDestroyOnLoad(s.low->node()); },
         [](Stage& s) { s.high->setSortingOrder(0); }, "high", "low"},
        {"a scene switch leaves the survivors",
         [this](Stage& s) { engine().DontDestroyOnLoad(s.low->node()); },
         [this](Stage&) { engine().scenes().LoadSceneNow("Test"); }, "high", "low"},
        {"the top canvas moved under a group that lets raycasts through", nullptr,
         [this](Stage& s) {
             // The group sits above the canvas's own node, so the raycast has to look for groups
             // beyond the canvas itself.
             Node* holder = root()->CreateChild("holder");
             holder->AddComponent<CanvasGroup>()->blocksRaycasts = false;
             s.high->node()->SetParent(holder);
         },
         "high", "low"},
        {"a group starts to let raycasts through", [](Stage& s) { s.panel->AddComponent<CanvasGroup>(); },
         [](Stage& s) { s.panel->GetComponent<CanvasGroup>()->blocksRaycasts = false; }, "high", "low"},
        {"the group that let raycasts through is disabled",
         [](Stage& s) { s.panel->AddComponent<CanvasGroup>()->blocksRaycasts = false; },
         [](Stage& s) { s.panel->GetComponent<CanvasGroup>()->setEnabled(false); }, "low", "high"},
        {"the image stops being a raycast target", nullptr, [](Stage& s) { s.image->raycastTarget = false; },
         "high", "low"},
        {"the image disabled", nullptr, [](Stage& s) { s.image->setEnabled(false); }, "high", "low"},
        {"a mask added that leaves the point out", nullptr, maskAside, "high", "low"},
        {"the panel scaled takes its image off the point", panelAside,
         [](Stage& s) { s.panel->setLocalScale({2, 2, 1}); }, "high", "low"},
        {"the panel turned takes its image off the point", panelAside,
         [](Stage& s) { s.panel->setLocalRotation(90); }, "high", "low"},
        {"the mask turned off", maskAside,
         [](Stage& s) { s.panel->GetComponent<RectMask>()->setEnabled(false); }, "low", "high"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Stage s = Build();
        if (c.before) c.before(s);
        StepFrames(1);
        EXPECT_EQ(Hit(), c.was);
        // No frame may be stepped between the change and the next raycast: the case is about the
        // tree as it stands right after the change.
        c.change(s);
        EXPECT_EQ(Hit(), c.now);
        Clear();
    }
}
