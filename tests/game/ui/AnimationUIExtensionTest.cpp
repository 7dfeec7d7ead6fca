/*
 * Checks the factory functions that animate a widget: which property each one changes, what it
 * writes on play and what makes it stop. MakeWidget builds a node with the components they look
 * for, a test starts an animation on it and steps the engine, and the property is then read back.
 * At 60 frames a second, 30 frames are the middle of a one second animation. Two larger tests run
 * through tables of cases whose functions start an animation and read or remove its target. The
 * functions named Create or Creat return an animation that waits for Play.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/ui/AnimationUIExtension.h"
#include "game/ui/PresetCurves.h"
#include "support/EngineFixture.h"

using engine::Color;
using engine::Node;
using engine::Vec2;
using engine::Vec3;
using Vexbrook::AnimationUIExtension;
using Vexbrook::AnimationUIProgress;
using Vexbrook::PresetCurves;

namespace {

using Values = std::vector<float>;

// Colours and vectors are turned into plain lists so that one comparison serves properties of
// different sizes.
Values Rgba(Color c) {
    return {c.r, c.g, c.b, c.a};
}
Values Xyz(Vec3 v) {
    return {v.x, v.y, v.z};
}

void ExpectNear(const Values& actual, const Values& expected) {
    // The sizes must match before expected is indexed. A failed assertion leaves only this helper,
    // and the calling test goes on.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-4f) << "channel " << i;
}

}  // namespace

// Each DO... operation on a widget with the usual components: a canvas group, an image and a
// sprite renderer on one node with a rectangle.
class AnimationUIExtensionTest : public testing_support::EngineTest {
protected:
    // Plain pointers that keep nothing alive, so they must not be used once a test has destroyed
    // what they point to.
    struct Widget {
        Node* node;
        engine::CanvasGroup* group;
        engine::Image* image;
        engine::SpriteRenderer* sprite;
    };

    // Every call adds a new child under the root, so a case does not inherit values from the one
    // before, even with the same name.
    Widget MakeWidget(const char* name = "widget") {
        Node* node = root()->CreateChild(name);
        node->AddRect();
        return {node, node->AddComponent<engine::CanvasGroup>(), node->AddComponent<engine::Image>(),
                node->AddComponent<engine::SpriteRenderer>()};
    }

    // Stands in for a property where the animation only calls back. -1 lies outside the values
    // handed out and so means that none has arrived.
    float lastValue_ = -1;
};

TEST_F(AnimationUIExtensionTest, EachOperationDrivesItsPropertyFromStartToEnd) {
    using Start = std::function<std::shared_ptr<AnimationUIProgress>(Widget&)>;
    using Read = std::function<Values(Widget&)>;
    // One row per operation: how to start it, how to read its property, and the values expected
    // right after the start, after 30 frames and once it is over.
    struct Case {
        const char* what;
        Start start;
        Read read;
        Values atPlay, halfWay, atEnd;
    };
    const Color red{1, 0, 0, 1}, clearBlue{0, 0, 1, 0};
    // With a linear curve the value halfway is the plain middle of start and end.
    const auto& linear = PresetCurves::Linear;
    const Case cases[] = {
        {"DOCrossAlpha",
         [&](Widget& w) { return AnimationUIExtension::DOCrossAlpha(w.group, linear, 1, 0.2f, 1); },
         [](Widget& w) { return Values{w.group->alpha}; },
         {0.2f},
         {0.6f},
         {1}},
        {"DOFadeColor",
         [&](Widget& w) { return AnimationUIExtension::DOFadeColor(w.image, linear, red, clearBlue, 1); },
         [](Widget& w) { return Rgba(w.image->color()); },
         Rgba(red),
         {0.5f, 0, 0.5f, 0.5f},
         Rgba(clearBlue)},
        {"DOSpriteFadeColor",
         [&](Widget& w) {
             // Each channel is blended by itself: red goes from 1 to 0, blue from 0 to 1 and alpha
             // from 1 to 0, so all three are 0.5 halfway.
             return AnimationUIExtension::DOSpriteFadeColor(w.sprite, linear, red, clearBlue, 1);
         },
         [](Widget& w) { return Rgba(w.sprite->color()); },
         Rgba(red),
         {0.5f, 0, 0.5f, 0.5f},
         Rgba(clearBlue)},
        {"DOScale",
         [&](Widget& w) {
             // The axes move independently: x is 1.5 between 1 and 2, y is 2 between 1 and 3.
             return AnimationUIExtension::DOScale(w.image, linear, 1, {1, 1, 1}, {2, 3, 1});
         },
         [](Widget& w) { return Xyz(w.node->localScale()); },
         {1, 1, 1},
         {1.5f, 2, 1},
         {2, 3, 1}},
        {"DOScaleXY keeps z and sets nothing on play",
         [&](Widget& w) {
             // The odd start scale shows that play leaves it alone until the first step. Halfway x
             // is 0.5 and y is 1.5, equally far below and above the 1 where both end, and z stays
             // at 5.
             w.node->setLocalScale({3, 3, 5});
             return AnimationUIExtension::DOScaleXY(w.image, linear, 1);
         },
         [](Widget& w) { return Xyz(w.node->localScale()); },
         {3, 3, 5},
         {0.5f, 1.5f, 5},
         {1, 1, 5}},
        {"DOMove",
         [&](Widget& w) {
             // y runs downwards through zero, from 10 to -50, with -20 as its middle.
             return AnimationUIExtension::DOMove(w.group, linear, 1, {0, 10}, {100, -50});
         },
         [](Widget& w) {
             return Values{w.node->anchoredPosition().x, w.node->anchoredPosition().y};
         },
         {0, 10},
         {50, -20},
         {100, -50}},
        {"DORotate from the rotation it has",
         [&](Widget& w) {
             // Only the target angle is passed, so the start of 30 must be set on the node before
             // the call.
             w.node->setLocalRotation(30);
             return AnimationUIExtension::DORotate(w.image, linear, 1, 90);
         },
         [](Widget& w) { return Values{w.node->rotation()}; },
         {30},
         {60},
         {90}},
        {"DORotate reads a negative rotation as its Euler angle",
         [&](Widget& w) {
             // -90 is taken as 270, so the turn to 0 passes through 135 and not -45. Nothing is
             // written on play, which is why the first reading is still -90.
             w.node->setLocalRotation(-90);
             return AnimationUIExtension::DORotate(w.image, linear, 1, 0);
         },
         [](Widget& w) { return Values{w.node->rotation()}; },
         {-90},
         {135},
         {0}},
        {"DOMovePath along a quadratic Bezier, z set to 0",
         [&](Widget& w) {
             // At 0.5 the three points weigh 0.25, 0.5 and 0.25, giving x = 50 + 25 and y = 25.
             // The z of 7 is there to be overwritten with 0 on play.
             w.node->setPosition({5, 5, 7});
             return AnimationUIExtension::DOMovePath(w.image, linear, 1, 0, {{0, 0}, {100, 0}, {100, 100}});
         },
         [](Widget& w) { return Xyz(w.node->position()); },
         {0, 0, 0},
         {75, 25, 0},
         {100, 100, 0}},
        {"DOFloat",
         [&](Widget& w) {
             // The callback is attached after play has begun, so lastValue_ holds its -1 until the
             // first step.
             auto f = AnimationUIExtension::DOFloat(w.image, linear, 10, 20, 1);
             f->onUpdate([this](float v) { lastValue_ = v; });
             return f;
         },
         [this](Widget&) { return Values{lastValue_}; },
         {-1},
         {15},
         {20}},
        {"DOAnimation hands out the curve's value",
         [&](Widget& w) {
             // The easing curve gives 0.25 at 0.5, which tells the curve's value apart from the
             // raw progress.
             auto a = AnimationUIExtension::DOAnimation(w.image, PresetCurves::InEase, 1);
             a->updateAction = [this](float v) { lastValue_ = v; };
             return a;
         },
         [this](Widget&) { return Values{lastValue_}; },
         {-1},
         {0.25f},
         {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Widget w = MakeWidget();
        lastValue_ = -1;
        auto animation = c.start(w);
        EXPECT_TRUE(animation->IsPlaying());
        // Read before any step, so this sees just what starting the animation wrote.
        ExpectNear(c.read(w), c.atPlay);
        StepFrames(30);
        ExpectNear(c.read(w), c.halfWay);
        // 70 frames in all, enough for the 60 of the animation and for the completion after it.
        StepFrames(40);
        ExpectNear(c.read(w), c.atEnd);
        EXPECT_FALSE(animation->IsPlaying());
    }
}

TEST_F(AnimationUIExtensionTest, APathKeepsTheZItIsGivenWhileMoving) {
    Widget w = MakeWidget();
    AnimationUIExtension::DOMovePath(w.image, PresetCurves::Linear, 1, 0, {{0, 0}, {10, 0}});
    // Has to come after the start, which sets z to 0. The steps that follow change x and y and
    // keep the z they find.
    w.node->setPosition({0, 0, 3});
    StepFrames(30);
    EXPECT_NEAR(w.node->position().x, 5, 1e-4f);
    EXPECT_EQ(w.node->position().z, 3);
}

TEST_F(AnimationUIExtensionTest, ALoopedElasticPulseEndsAtItsStartScale) {
    // The claim button's pulse: 1 s from its scale to 1.15 times it, after 1 s, three extra times.
    Widget w = MakeWidget();
    // A scale other than 1 shows that the pulse works from the given start, with its peak at 0.8 *
    // 1.15 = 0.92.
    const Vec3 normal{0.8f, 0.8f, 1};
    int completions = 0;
    auto pulse =
        AnimationUIExtension::DOScale(w.image, PresetCurves::InOutElastic, 1, normal, normal * 1.15f, 1);
    pulse->SetLoop(3).onComplete([&] { ++completions; });
    float largest = 0;
    // The delay takes 60 frames and the four passes about 240, so 400 cover the whole run. Frames
    // are stepped one at a time to catch the peak.
    for (int i = 0; i < 400; ++i) {
        StepFrames(1);
        largest = std::max(largest, w.node->localScale().x);
    }
    EXPECT_NEAR(largest, 0.8f * 1.15f, 1e-3f);
    // The end scale passed in is the peak, not the resting place: the curve comes back to 0 at its
    // end, and the widget is left exactly as it began.
    EXPECT_EQ(w.node->localScale(), normal);
    EXPECT_EQ(completions, 1);
}

TEST_F(AnimationUIExtensionTest, CreateVariantsWaitForPlay) {
    Widget w = MakeWidget();
    // These values differ from every start and end given below, so a single early write would
    // show.
    w.group->alpha = 0.7f;
    w.node->setLocalScale({2, 2, 2});
    w.node->setAnchoredPosition({1, 1});
    w.node->setLocalRotation(10);
    const auto& linear = PresetCurves::Linear;
    std::vector<std::shared_ptr<AnimationUIProgress>> made{
        AnimationUIExtension::DOScaleOnCreate(w.image, linear, {0, 0, 0}, {1, 1, 1}),
        AnimationUIExtension::DOCrossAlphaOnCreate(w.image, linear, 0, 1),
        AnimationUIExtension::DOMoveCreate(w.image, linear, 1, {9, 9}, {8, 8}),
        AnimationUIExtension::DOMovePathCreat(w.image, linear, 1, 0, {{9, 9}, {8, 8}}),
        AnimationUIExtension::DORotateCreate(w.image, linear, 1, 90),
        AnimationUIExtension::DOFloatOnCreate(w.image, linear, 0.5f),
    };
    StepFrames(10);
    for (auto& m : made) EXPECT_FALSE(m->IsPlaying());
    EXPECT_EQ(w.group->alpha, 0.7f);
    EXPECT_EQ(w.node->localScale(), (Vec3{2, 2, 2}));
    EXPECT_EQ(w.node->anchoredPosition(), (Vec2{1, 1}));
    EXPECT_EQ(w.node->localRotation(), 10);
    // No duration was given, so it is zero and the caller has to set one before Play to see any
    // movement. The last argument of DOFloatOnCreate is a delay.
    EXPECT_EQ(made[0]->duration(), 0);
    EXPECT_EQ(made[0]->delay(), 0);
    EXPECT_EQ(made[5]->delay(), 0.5f);

    // The list holds the base type. The cast is right only while the alpha animation stays second
    // in the list.
    auto* fade = static_cast<Vexbrook::AnimationUICrossAlpha*>(made[1].get());
    fade->SetDuration(1).SetDelay(1);  // the caller's settings, then Play
    fade->Play();
    // Play writes the start value at once, even though the delay has yet to run.
    EXPECT_EQ(w.group->alpha, 0);
    // 60 frames of delay and 30 of movement, which is half of the fade.
    StepFrames(90);
    EXPECT_NEAR(w.group->alpha, 0.5f, 1e-3f);
}

TEST_F(AnimationUIExtensionTest, TakesItsTargetFromAnyComponentOfTheWidget) {
    Widget w = MakeWidget();
    // The component passed in merely leads to the node, where the one to animate is looked up.
    // Start values are written on play, so no step is needed to see which component was found.
    AnimationUIExtension::DOCrossAlpha(w.sprite, PresetCurves::Linear, 1, 0.25f, 1);
    AnimationUIExtension::DOFadeColor(w.group, PresetCurves::Linear, Color::Clear(), Color::White(), 1);
    EXPECT_EQ(w.group->alpha, 0.25f);
    EXPECT_EQ(w.image->color(), Color::Clear());
}

TEST_F(AnimationUIExtensionTest, AWidgetWithoutTheComponentGetsAnIdleAnimationAndALogLine) {
    Node* bare = root()->CreateChild("bare");
    auto* group = bare->AddComponent<engine::CanvasGroup>();
    // Empties the log, so that the lines taken below come from these calls alone.
    engine::Log::TakeLines();
    auto fade =
        AnimationUIExtension::DOFadeColor(group, PresetCurves::Linear, Color::Clear(), Color::White(), 1);
    auto scale = AnimationUIExtension::DOScale(nullptr, PresetCurves::Linear, 1, {0, 0, 0}, {1, 1, 1});
    // An animation is returned even for an empty path, so callers can use the result without a
    // null check.
    auto path = AnimationUIExtension::DOMovePath(group, PresetCurves::Linear, 1, 0, {});
    StepFrames(70);
    EXPECT_FALSE(fade->IsPlaying());
    EXPECT_FALSE(scale->IsPlaying());
    // A manual update skips the playing state, so it needs its own guard against a missing target.
    fade->UpdateManual(1);                         // nothing to apply it to
    EXPECT_EQ(bare->position(), (Vec3{0, 0, 0}));  // a path without points leaves the node
    auto lines = engine::Log::TakeLines();
    auto mentions = [&](const char* text) {
        return std::any_of(lines.begin(), lines.end(),
                           [&](auto& l) { return l.text.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(mentions("DOFadeColor: bare has no Image"));
    EXPECT_TRUE(mentions("target that is gone"));
    EXPECT_TRUE(mentions("has no points"));
}

TEST_F(AnimationUIExtensionTest, UpdateManualAppliesAProgressAtOnce) {
    Widget w = MakeWidget();
    auto scale = AnimationUIExtension::DOScaleOnCreate(w.image, PresetCurves::InEase, {0, 0, 0}, {4, 4, 4});
    // The curve turns 0.5 into 0.25, and a quarter of the way from 0 to 4 is 1. The value is
    // applied without playing or stepping.
    scale->UpdateManual(0.5f);
    EXPECT_EQ(w.node->localScale(), (Vec3{1, 1, 1}));
    EXPECT_FALSE(scale->IsPlaying());
}

// A target that goes away or is deactivated stops its animation at the next step, without the
// completion callback; the image fade minds only the image's destruction, and the callback
// kinds only their owner's.
TEST_F(AnimationUIExtensionTest, StopsItselfWhenItsTargetIsGoneOrInactive) {
    enum class Change { Destroy, Deactivate };
    using Start = std::function<std::shared_ptr<AnimationUIProgress>(Widget&)>;
    using Destroyed = std::function<engine::Component*(Widget&)>;
    // Each row pairs an animation with a loss and says whether that loss stops it. The rows with
    // false record that the animation carries on to its completion.
    struct Case {
        const char* what;
        Start start;
        Destroyed destroyed;  // what goes (nullptr: the node)
        Change change;
        bool stops;
    };
    const auto& linear = PresetCurves::Linear;
    Start crossAlpha = [&](Widget& w) {
        return AnimationUIExtension::DOCrossAlpha(w.group, linear, 1, 0, 1);
    };
    Start fade = [&](Widget& w) {
        return AnimationUIExtension::DOFadeColor(w.image, linear, Color::Clear(), Color::White(), 1);
    };
    Start spriteFade = [&](Widget& w) {
        return AnimationUIExtension::DOSpriteFadeColor(w.sprite, linear, Color::Clear(), Color::White(), 1);
    };
    Start scale = [&](Widget& w) {
        return AnimationUIExtension::DOScale(w.sprite, linear, 1, {0, 0, 0}, {1, 1, 1});
    };
    Start move = [&](Widget& w) { return AnimationUIExtension::DOMove(w.sprite, linear, 1, {0, 0}, {1, 1}); };
    // The image here is an owner and not a target: nothing on it changes, but destroying it ends
    // the float.
    Start owned = [&](Widget& w) { return AnimationUIExtension::DOFloat(w.image, linear, 0, 1, 1); };
    Start unowned = [&](Widget&) { return AnimationUIExtension::DOFloat(nullptr, linear, 0, 1, 1); };
    auto group = [](Widget& w) -> engine::Component* { return w.group; };
    auto image = [](Widget& w) -> engine::Component* { return w.image; };
    auto sprite = [](Widget& w) -> engine::Component* { return w.sprite; };
    // Null tells the loop below to destroy the whole node and not a single component.
    auto node = [](Widget&) -> engine::Component* { return nullptr; };
    const Case cases[] = {
        {"canvas group destroyed", crossAlpha, group, Change::Destroy, true},
        {"canvas group inactive", crossAlpha, group, Change::Deactivate, true},
        {"image destroyed", fade, image, Change::Destroy, true},
        {"image inactive", fade, image, Change::Deactivate, false},
        {"sprite renderer destroyed", spriteFade, sprite, Change::Destroy, true},
        {"sprite renderer inactive", spriteFade, sprite, Change::Deactivate, true},
        {"scaled node destroyed", scale, node, Change::Destroy, true},
        {"scaled node inactive", scale, node, Change::Deactivate, true},
        {"moved rectangle inactive", move, node, Change::Deactivate, true},
        {"a float's owner destroyed", owned, image, Change::Destroy, true},
        {"a float's owner inactive", owned, image, Change::Deactivate, false},
        {"a float without an owner, its widget destroyed", unowned, node, Change::Destroy, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Widget w = MakeWidget();
        int completions = 0;
        auto animation = c.start(w);
        animation->onComplete([&] { ++completions; });
        // The animation must be well under way but not near its 60 frames when the change comes.
        StepFrames(10);
        // For a deactivation the row's destroyed function is not called, as the whole node is
        // switched off whichever component is animated.
        if (c.change == Change::Deactivate)
            w.node->SetActive(false);
        else if (engine::Component* gone = c.destroyed(w))
            engine::Destroy(gone);
        else
            engine::Destroy(w.node);
        // One frame must be enough to notice the loss, as no more than that is stepped before the
        // check.
        StepFrames(1);
        EXPECT_EQ(animation->IsPlaying(), !c.stops);
        StepFrames(80);
        // Stopping does not count as completing, so code that relies on the callback gets none
        // when the target goes. An animation that was not stopped completes once within these 80
        // frames.
        EXPECT_EQ(completions, c.stops ? 0 : 1);
        EXPECT_FALSE(animation->IsPlaying());
    }
}

TEST_F(AnimationUIExtensionTest, ATargetLostDuringTheDelayStopsItToo) {
    Widget w = MakeWidget();
    w.node->setLocalScale({5, 5, 5});
    // The delay of 2 is 120 frames, so everything up to the reactivation happens before the first
    // movement.
    auto scale = AnimationUIExtension::DOScale(w.image, PresetCurves::Linear, 1, {0, 0, 0}, {1, 1, 1}, 2);
    StepFrames(10);
    w.node->SetActive(false);
    StepFrames(1);
    // The node is inactive for a single frame. Coming back does not resume the animation, which
    // would otherwise reach full scale within the next 200 frames.
    w.node->SetActive(true);
    StepFrames(200);
    EXPECT_FALSE(scale->IsPlaying());
    EXPECT_EQ(w.node->localScale(), (Vec3{0, 0, 0}));  // only the start value of the play
}
