/*
 * Checks how a CanvasGroup passes its alpha, interactability and raycast blocking down to the
 * nodes below it, and that ComponentCast returns the same pointers as dynamic_cast. The group
 * tests build small node trees and compare CanvasGroup::Inherited with what can be observed: drawn
 * pixels, a button's answer and its clicks. Changes are checked both before and after a frame is
 * stepped, because a button must not go on using an answer from its last update. The cast test
 * needs no scene and works on bare components.
 */
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <utility>
#include <vector>
#include "UiFixture.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

using namespace engine;
using ui_test::NearColor;
using ui_test::UiTest;

namespace {
// Half of the 1080 by 1920 canvas, where a rectangle placed at {0, 0} has its middle.
constexpr Vec2 kCentre{540, 960};

// Has none of the bases asked for in the cast test, so each of those casts must give null.
class Plain : public Component {};
// Its Component part does not start the object: a cast to it moves the pointer.
class TintFirst : public Tintable, public Component {
public:
    Color color() const override { return {}; }
    void setColor(Color) override {}
};
// Puts one more base in front of TintFirst, so here a cast to TintFirst has to move the pointer
// too.
class ClickableTint : public IPointerClickHandler, public TintFirst {
public:
    void OnPointerClick(PointerEventData&) override {}
};
// Each N is a type of its own, a cheap way to get many distinct classes.
template <int N>
class Numbered : public Component {};

// The sequence argument carries no data. It is there so that N... can be deduced, and the fold
// then adds one object for each number.
template <int... N>
void AddNumbered(std::vector<std::unique_ptr<Component>>& out, std::integer_sequence<int, N...>) {
    (out.push_back(std::make_unique<Numbered<N>>()), ...);
}
}  // namespace

class CanvasGroupTest : public UiTest {};

TEST_F(CanvasGroupTest, AlphaMultipliesTheSubtreeWhenDrawn) {
    Canvas* canvas = MakeCanvas();
    Node* outer = MakeRect(canvas->node(), "outer", {0, 0}, {600, 600});
    auto* outerGroup = outer->AddComponent<CanvasGroup>();
    outerGroup->alpha = 0.5f;
    Node* inner = MakeRect(outer, "inner", {0, 0}, {600, 600});
    auto* innerGroup = inner->AddComponent<CanvasGroup>();
    innerGroup->alpha = 0.5f;
    Image* image = MakeImage(inner, "white", {0, 0}, {400, 400});
    // The image's own alpha differs from that of the groups, so the expected products show which
    // factors took part.
    image->setColor({1, 1, 1, 0.8f});
    StepFrames(1);
    // The scene has no camera, so a default-constructed one supplies the background colour the
    // pixels are blended with.
    Color bg = Camera().backgroundColor;
    struct Case {
        const char* what;
        bool ignoreParents, outerEnabled;
        float expected;
    };
    // With both groups the result is 0.5 * 0.5 * 0.8 = 0.2. When the outer one is ignored or
    // disabled, 0.5 * 0.8 = 0.4 remains.
    const Case cases[] = {
        {"groups multiply each other and the colour", false, true, 0.5f * 0.5f * 0.8f},
        {"a group that ignores its parents", true, true, 0.5f * 0.8f},
        {"a disabled group changes nothing", false, false, 0.5f * 0.8f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both switches are set for each case, so no case depends on the one before.
        innerGroup->ignoreParentGroups = c.ignoreParents;
        outerGroup->setEnabled(c.outerEnabled);
        DrawFrame();
        // White drawn with alpha a over the background is the mix of the two at a.
        EXPECT_TRUE(NearColor(PixelAt(kCentre), Color::Lerp(bg, {1, 1, 1, 1}, c.expected)));
        // Inherited covers the groups and not the image's own colour, hence the division: 0.2 /
        // 0.8 = 0.25 for two groups.
        EXPECT_NEAR(CanvasGroup::Inherited(image->node()).alpha, c.expected / 0.8f, 1e-6f);
    }
}

TEST_F(CanvasGroupTest, IsATintableOfItsAlpha) {
    CanvasGroup group;
    // Red, green and blue are dropped and read back as 1, so code that fades any Tintable can fade
    // a group without tinting it.
    group.setColor({0.2f, 0.3f, 0.4f, 0.25f});
    EXPECT_EQ(group.alpha, 0.25f);
    EXPECT_EQ(group.color(), (Color{1, 1, 1, 0.25f}));
}

TEST_F(CanvasGroupTest, InteractionAndRaycastsFollowTheGroupsAbove) {
    Node* top = root()->CreateChild("top");
    auto* topGroup = top->AddComponent<CanvasGroup>();
    topGroup->interactable = false;
    Node* mid = top->CreateChild("mid");
    auto* midGroup = mid->AddComponent<CanvasGroup>();
    midGroup->blocksRaycasts = false;
    Node* leaf = mid->CreateChild("leaf");
    // One false anywhere on the way up is enough: interactable comes from top, blocksRaycasts from
    // mid.
    CanvasGroup::State s = CanvasGroup::Inherited(leaf);
    EXPECT_FALSE(s.interactable);
    EXPECT_FALSE(s.blocksRaycasts);
    // Cuts off top but not mid itself, so interaction is allowed again while mid's own raycast
    // setting still holds.
    midGroup->ignoreParentGroups = true;
    s = CanvasGroup::Inherited(leaf);
    EXPECT_TRUE(s.interactable);
    EXPECT_FALSE(s.blocksRaycasts);
}

TEST_F(CanvasGroupTest, ASelectableFollowsItsGroupsTheMomentTheyChange) {
    // The button sits in mid, mid sits in top, and locked stands beside top with interaction
    // already off, ready as a new parent.
    struct Stage {
        Node *top, *mid, *locked;
        CanvasGroup *topGroup, *midGroup;
        Button* button;
    };
    struct Case {
        const char* what;
        // An empty function means that nothing needs preparing.
        std::function<void(Stage&)> before;  // before the button last looked at its groups
        std::function<void(Stage&)> change;
        bool was, now;  // interactable before and after the change
    };
    auto lockTop = [](Stage& s) { s.topGroup->interactable = false; };
    const Case cases[] = {
        {"a group above turns interaction off", nullptr, lockTop, true, false},
        {"the group that forbids it is disabled", lockTop, [](Stage& s) { s.topGroup->setEnabled(false); },
         false, true},
        {"a group between starts to ignore its parents", lockTop,
         [](Stage& s) { s.midGroup->ignoreParentGroups = true; }, false, true},
        {"the group that ignored its parents is disabled",
         [](Stage& s) {
             // Top is locked but mid shields the button from it, so disabling mid's group lets the
             // lock through.
             s.topGroup->interactable = false;
             s.midGroup->ignoreParentGroups = true;
         },
         [](Stage& s) { s.midGroup->setEnabled(false); }, true, false},
        {"a locking group added on its own node", nullptr,
         [](Stage& s) { s.button->node()->AddComponent<CanvasGroup>()->interactable = false; }, true, false},
        {"a second group on a node does not count", nullptr,
         [](Stage& s) { s.mid->AddComponent<CanvasGroup>()->interactable = false; }, true, true},
        {"the group that forbids it is destroyed", lockTop,
         [this](Stage& s) {
             // Destroy just marks the group. ProcessDestroys carries it out now, so the check that
             // follows meets a group that is really gone.
             Destroy(s.topGroup);
             engine().ProcessDestroys();
         },
         false, true},
        {"moved under a locked parent", nullptr, [](Stage& s) { s.button->node()->SetParent(s.locked); },
         true, false},
        {"its parent moved under a locked one", nullptr, [](Stage& s) { s.mid->SetParent(s.locked); }, true,
         false},
        {"moved out from under a locked parent", [](Stage& s) { s.button->node()->SetParent(s.locked); },
         [](Stage& s) { s.button->node()->SetParent(s.mid); }, false, true},
        {"deactivated, moved under a locked parent and activated", nullptr,
         [](Stage& s) {
             // The move happens while the button is inactive, so activation must bring it up to
             // date with its new parents.
             s.button->node()->SetActive(false);
             s.button->node()->SetParent(s.locked);
             s.button->node()->SetActive(true);
         },
         true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Canvas* canvas = MakeCanvas();
        Stage s;
        s.top = MakeRect(canvas->node(), "top", {0, 0}, {400, 400});
        s.topGroup = s.top->AddComponent<CanvasGroup>();
        s.mid = MakeRect(s.top, "mid", {0, 0}, {400, 400});
        s.midGroup = s.mid->AddComponent<CanvasGroup>();
        s.locked = MakeRect(canvas->node(), "locked", {0, 0}, {400, 400});
        s.locked->AddComponent<CanvasGroup>()->interactable = false;
        int clicks = 0;
        s.button = MakeButton(s.mid, "button", {0, 0}, {200, 200}, &clicks);
        // Without a fade the tint reaches its final colour in a single frame, which the last check
        // counts on.
        s.button->colors.fadeDuration = 0;
        if (c.before) c.before(s);
        StepFrames(1);  // its update looks at its groups
        EXPECT_EQ(s.button->IsInteractable(), c.was);

        c.change(s);
        // No frame has run since the change, so an answer remembered from the last update would
        // fail here.
        EXPECT_EQ(s.button->IsInteractable(), c.now);
        // Press must follow the same answer as IsInteractable, also before the next update.
        s.button->Press();
        EXPECT_EQ(clicks, c.now ? 1 : 0);
        // The frame's update shows it at once.
        StepFrames(1);
        const ColorBlock& colors = s.button->colors;
        EXPECT_TRUE(NearColor(s.button->targetGraphic()->crossFadeColor(),
                              c.now ? colors.normalColor : colors.disabledColor));
        // Clears the stage for the next case. The frame after it carries the removal out while
        // clicks, whose address the button was given, still exists.
        Destroy(canvas->node());
        StepFrames(1);
    }
}

TEST_F(CanvasGroupTest, ComponentCastAgreesWithDynamicCastForEveryClassMet) {
    std::vector<std::unique_ptr<Component>> all;
    all.push_back(std::make_unique<Plain>());
    all.push_back(std::make_unique<Image>());
    all.push_back(std::make_unique<Text>());
    all.push_back(std::make_unique<TintFirst>());
    all.push_back(std::make_unique<ClickableTint>());
    all.push_back(std::make_unique<Canvas>());
    all.push_back(std::make_unique<CanvasGroup>());
    all.push_back(std::make_unique<Button>());
    // Enough classes that the memo grows while it is being asked.
    AddNumbered(all, std::make_integer_sequence<int, 100>());
    // The first round fills the memo and the second asks again for the same 108 classes, so a
    // wrongly stored answer shows up too.
    for (int round = 0; round < 2; ++round)
        for (auto& owned : all) {
            Component* c = owned.get();
            SCOPED_TRACE(typeid(*c).name());
            EXPECT_EQ(ComponentCast<Graphic>(c), dynamic_cast<Graphic*>(c));
            EXPECT_EQ(ComponentCast<Image>(c), dynamic_cast<Image*>(c));
            EXPECT_EQ(ComponentCast<Canvas>(c), dynamic_cast<Canvas*>(c));
            EXPECT_EQ(ComponentCast<CanvasGroup>(c), dynamic_cast<CanvasGroup*>(c));
            EXPECT_EQ(ComponentCast<Selectable>(c), dynamic_cast<Selectable*>(c));
            // For TintFirst and ClickableTint the pointers must agree to the byte, so remembering
            // a plain yes or no wouldn't do.
            EXPECT_EQ(ComponentCast<TintFirst>(c), dynamic_cast<TintFirst*>(c));
            // Matches one of the hundred numbered classes, so mixing up two similar types would be
            // noticed.
            EXPECT_EQ(ComponentCast<Numbered<42>>(c), dynamic_cast<Numbered<42>*>(c));
        }
    EXPECT_EQ(ComponentCast<Graphic>(nullptr), nullptr);
}
