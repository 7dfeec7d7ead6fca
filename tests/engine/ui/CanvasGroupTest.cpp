#include <gtest/gtest.h>
#include "UiFixture.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"

using namespace engine;
using ui_test::NearColor;
using ui_test::UiTest;

namespace {
constexpr Vec2 kCentre{540, 960};
}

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
    image->setColor({1, 1, 1, 0.8f});
    StepFrames(1);
    Color bg = Camera().backgroundColor;
    struct Case {
        const char* what;
        bool ignoreParents, outerEnabled;
        float expected;
    };
    const Case cases[] = {
        {"groups multiply each other and the colour", false, true, 0.5f * 0.5f * 0.8f},
        {"a group that ignores its parents", true, true, 0.5f * 0.8f},
        {"a disabled group changes nothing", false, false, 0.5f * 0.8f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        innerGroup->ignoreParentGroups = c.ignoreParents;
        outerGroup->setEnabled(c.outerEnabled);
        DrawFrame();
        EXPECT_TRUE(NearColor(PixelAt(kCentre), Color::Lerp(bg, {1, 1, 1, 1}, c.expected)));
        EXPECT_NEAR(CanvasGroup::Inherited(image->node()).alpha, c.expected / 0.8f, 1e-6f);
    }
}

TEST_F(CanvasGroupTest, IsATintableOfItsAlpha) {
    CanvasGroup group;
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
    CanvasGroup::State s = CanvasGroup::Inherited(leaf);
    EXPECT_FALSE(s.interactable);
    EXPECT_FALSE(s.blocksRaycasts);
    midGroup->ignoreParentGroups = true;
    s = CanvasGroup::Inherited(leaf);
    EXPECT_TRUE(s.interactable);
    EXPECT_FALSE(s.blocksRaycasts);
}
