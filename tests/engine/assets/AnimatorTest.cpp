/*
 * Checks how an Animator plays states, fires events, drives curves and copes with missing assets,
 * stepping it by direct Update calls or by whole frames. The fixture instantiates "test/Animated"
 * for each test and keeps pointers to its nodes and components. Tests then compare the events the
 * root's TestProbe recorded, the animator's state and normalized time, and the log text, which
 * TakeLog empties on each call.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include "AssetTestSupport.h"
#include "engine/assets/Templates.h"
#include "engine/render/Animator.h"
#include "support/EngineFixture.h"

using namespace engine;
using Events = std::vector<std::string>;

// "test/Animated": an animator on the root (default state "Idle", looping "test/Pulse") and a
// child "spr"; both carry a TestProbe, which takes the events and has a colour.
class AnimatorTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        node = Templates::Instantiate("test/Animated", nullptr);
        ASSERT_NE(node, nullptr);
        anim = node->GetComponent<Animator>();
        probe = node->GetComponent<TestProbe>();
        spr = node->Find("spr");
        ASSERT_NE(anim, nullptr);
        // Drops what instantiation logged, so that a later TakeLog holds only the test's own
        // messages.
        TakeLog();
    }

    Node* node = nullptr;
    Node* spr = nullptr;
    Animator* anim = nullptr;
    TestProbe* probe = nullptr;
};

TEST_F(AnimatorTest, EventFiresOnceWhenPlaybackCrossesIt) {
    Events seen;
    anim->onEvent = [&](const std::string& f) { seen.push_back(f); };
    anim->Play("Fast");  // "test/Show" at twice the speed, no next state
    // At twice the speed 0.25 s covers 0.5 s of the one-second clip, enough to reach "Half".
    anim->Update(0.25f);
    EXPECT_EQ(probe->events, (Events{"Half"}));
    anim->Update(0.25f);  // lands exactly on the clip's end
    EXPECT_EQ(probe->events, (Events{"Half", "Shown"}));
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_FLOAT_EQ(anim->normalizedTime(), 1);
    // A finished state without a next one holds at its end, and further steps fire nothing.
    anim->Update(1);
    EXPECT_EQ(probe->events, (Events{"Half", "Shown"}));
    EXPECT_EQ(seen, probe->events);
}

TEST_F(AnimatorTest, HandlersMayChangeOrStopPlayback) {
    // A handler playing another state ends the old clip's events at once.
    anim->onEvent = [&](const std::string& f) {
        if (f == "Half") anim->Play("Idle");
    };
    anim->Play("Show");
    // Two seconds would also pass "Shown", but the handler has left the clip by then. The rest of
    // the step is not spent on "Idle" either, or its "Beat" at 0 would be in the list.
    anim->Update(2);
    EXPECT_EQ(probe->events, (Events{"Half"}));
    EXPECT_EQ(anim->currentState(), "Idle");

    // Pooled effects hide themselves on their last event.
    anim->onEvent = [&](const std::string& f) {
        if (f == "Shown") node->SetActive(false);
    };
    anim->Play("Show");
    anim->Update(2);
    // Hiding the node inside the handler clears the state, so the clip's end does not lead on to
    // "Idle". Showing the node again starts the default state.
    EXPECT_EQ(anim->currentState(), "");
    node->SetActive(true);
    EXPECT_EQ(anim->currentState(), "Idle");
}

TEST_F(AnimatorTest, EventsFireByFramesAndOncePerLoop) {
    // Frames step the default looping state: "Beat" at 0 and "Mid" at 0.25 of a 0.5 s loop.
    StepFrames(170);
    // Six pairs mean that the 170 frames reach the sixth "Mid" at 2.75 s but not the seventh
    // "Beat" at 3 s.
    Events expected;
    for (int loop = 0; loop < 6; ++loop) expected.insert(expected.end(), {"Beat", "Mid"});
    EXPECT_EQ(probe->events, expected);

    // One long step still fires each loop's events, in time order.
    probe->events.clear();
    anim->Play("Idle");
    anim->Update(1.2f);
    // In 1.2 s "Beat" falls at 0, 0.5 and 1.0 and "Mid" at 0.25 and 0.75; the next "Mid" at 1.25
    // is out of reach. Normalized time keeps the whole loops: 1.2 / 0.5 = 2.4.
    EXPECT_EQ(probe->events, (Events{"Beat", "Mid", "Beat", "Mid", "Beat"}));
    EXPECT_NEAR(anim->normalizedTime(), 2.4f, 1e-4);
}

TEST_F(AnimatorTest, ReportsClipLengthsByStateOrClip) {
    struct Case {
        const char* name;
        float length;
    };
    // A length can be asked for by state name or by clip name, the latter with or without the
    // "anim/" prefix.
    const Case cases[] = {
        {"Show", 1}, {"Idle", 0.5f}, {"test/Pulse", 0.5f}, {"anim/test/Show", 1}, {"Empty", 0}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(anim->GetClipLength(c.name), c.length) << c.name;
    EXPECT_EQ(TakeLog(), "");
    // An unknown name gives 0 just as "Empty" does; only the warning tells the two apart.
    EXPECT_FLOAT_EQ(anim->GetClipLength("Nope"), 0);
    EXPECT_NE(TakeLog().find("\"Nope\""), std::string::npos);
}

TEST_F(AnimatorTest, TriggersChangeStateAtTheNextStep) {
    anim->SetTrigger("Show");
    EXPECT_EQ(anim->currentState(), "Idle");
    // The trigger is still waiting at this point, so resetting it withdraws the change before any
    // step has seen it.
    anim->ResetTrigger("Show");
    anim->Update(0.1f);
    EXPECT_EQ(anim->currentState(), "Idle");

    anim->SetTrigger("Show");
    anim->Update(0.1f);
    EXPECT_EQ(anim->currentState(), "Show");
    // The step that takes the trigger also plays the new state: 0.1 s of a one-second clip.
    EXPECT_NEAR(anim->normalizedTime(), 0.1f, 1e-5);

    anim->SetTrigger("Nope");
    EXPECT_NE(TakeLog().find("no trigger \"Nope\""), std::string::npos);
    anim->SetTrigger("Rest");
    anim->Update(0.1f);
    EXPECT_EQ(anim->currentState(), "Empty");
    EXPECT_FALSE(anim->isPlaying());
}

TEST_F(AnimatorTest, SpeedAndSpeedParameterScaleTheStep) {
    anim->Play("Fast");
    anim->SetFloat("Speed", 0.5f);
    anim->speed = 2;
    anim->Update(0.1f);  // 2 (state) x 0.5 (parameter) x 2 (animator)
    // The factors make 2, so 0.1 s moves the one-second clip by 0.2.
    EXPECT_NEAR(anim->normalizedTime(), 0.2f, 1e-5);
    EXPECT_FLOAT_EQ(anim->GetFloat("Speed"), 0.5f);
    anim->SetBool("Open", true);
    EXPECT_TRUE(anim->GetBool("Open"));
    EXPECT_FALSE(anim->GetBool("Closed"));
}

TEST_F(AnimatorTest, NonLoopingStateEndsIntoNextKeepingItsLastPose) {
    anim->Play("Show");
    anim->Update(0.9f);
    anim->Update(0.3f);  // 0.1 s ends "Show", 0.2 s goes to "Idle"
    EXPECT_EQ(anim->currentState(), "Idle");
    EXPECT_NEAR(anim->normalizedTime(), 0.4f, 1e-4);
    // "Beat" sits at time 0 of "Idle" and fires on entry, within the same step that ended "Show".
    EXPECT_EQ(probe->events, (Events{"Half", "Shown", "Beat"}));
    // What "Idle" does not drive stays where "Show" ended.
    EXPECT_FLOAT_EQ(spr->localPosition().x, 4);
    EXPECT_EQ(spr->localScale(), (Vec3{2, 2, 1}));
    EXPECT_FLOAT_EQ(probe->tint.a, 1);
    // Rotation does come from "Idle": 0.2 s into its 0.5 s loop gives 0.4 of 90 degrees, which is
    // 36.
    EXPECT_NEAR(spr->localRotation(), 0.2f / 0.5f * 90, 1e-3);
}

TEST_F(AnimatorTest, CurvesDriveTransformActiveAndColourThroughTintable) {
    struct Case {
        float t;
        float alpha, x, scale;
        bool active;
        Color sprColor;
    };
    // The alpha the child's colour starts from. At 0.1 s red has gone from 1 to 0.9, blue from 0
    // to 0.1 and alpha from about 0.502 to 0.552.
    const float half = 128 / 255.f;
    const Case cases[] = {
        {0.1f, 0.1f, 2, 0.2f, false, {0.9f, 0, 0.1f, half + (1 - half) * 0.1f}},
        {0.75f, 0.75f, 7, 1.5f, true, {0.25f, 0, 0.75f, half + (1 - half) * 0.75f}},
    };
    auto* sprProbe = spr->GetComponent<TestProbe>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        // Play restarts a state that is already playing, so the second case is read at 0.75 s and
        // not at 0.85 s.
        anim->Play("Show");
        anim->Update(c.t);
        EXPECT_NEAR(probe->tint.a, c.alpha, 1e-5);
        EXPECT_NEAR(spr->localPosition().x, c.x, 1e-4);
        EXPECT_NEAR(spr->localScale().y, c.scale, 1e-5);
        EXPECT_EQ(spr->activeSelf(), c.active);
        EXPECT_NEAR(sprProbe->tint.r, c.sprColor.r, 1e-4);
        EXPECT_NEAR(sprProbe->tint.b, c.sprColor.b, 1e-4);
        EXPECT_NEAR(sprProbe->tint.a, c.sprColor.a, 1e-4);
    }
}

TEST_F(AnimatorTest, RebindRestoresTheFirstBoundValuesAndRestarts) {
    auto* sprProbe = spr->GetComponent<TestProbe>();
    anim->Play("Show");
    anim->Update(0.1f);
    // The clip must have hidden the child by now, or finding it active after Rebind would prove
    // nothing.
    ASSERT_FALSE(spr->activeSelf());
    anim->Rebind();
    EXPECT_EQ(spr->localPosition(), (Vec3{0, 1, 0}));
    EXPECT_EQ(spr->localScale(), (Vec3{1, 1, 1}));
    EXPECT_FLOAT_EQ(spr->localRotation(), 0);
    EXPECT_TRUE(spr->activeSelf());
    EXPECT_EQ(probe->tint, Color::White());
    EXPECT_EQ(sprProbe->tint, Color::White());
    EXPECT_EQ(anim->currentState(), "Idle");
    EXPECT_FLOAT_EQ(anim->normalizedTime(), 0);
}

TEST_F(AnimatorTest, DisabledAnimatorPausesAndAReactivatedNodeStartsOver) {
    anim->Play("Show");
    anim->Update(0.3f);
    anim->setEnabled(false);
    StepFrames(10);
    // Neither frames nor a direct Update may move a disabled animator. Enabling it resumes "Show"
    // where it stood, while switching the node off and on goes back to the default state.
    anim->Update(0.3f);
    EXPECT_NEAR(anim->normalizedTime(), 0.3f, 1e-5);
    anim->setEnabled(true);
    EXPECT_EQ(anim->currentState(), "Show");

    node->SetActive(false);
    node->SetActive(true);
    EXPECT_EQ(anim->currentState(), "Idle");
    EXPECT_FLOAT_EQ(anim->normalizedTime(), 0);
}

TEST_F(AnimatorTest, MissingControllerOrClipLeavesItIdle) {
    Node* lost = Templates::Instantiate(
        nlohmann::json::parse(
            R"({ "components": [ { "type": "Animator", "controller": "test/Missing" } ] })"),
        root());
    auto* idle = lost->GetComponent<Animator>();
    EXPECT_NE(TakeLog().find("anim/test/Missing.json"), std::string::npos);
    // With no controller loaded, playing a state and setting a trigger must do nothing, leaving
    // the state name empty.
    idle->Play("Idle");
    idle->SetTrigger("Show");
    StepFrames(2);
    EXPECT_EQ(idle->currentState(), "");
    EXPECT_FALSE(idle->isPlaying());

    // Here the controller itself is valid and only its state's clip cannot be found.
    Node* noClip = Templates::Instantiate(nlohmann::json::parse(R"({ "components": [ { "type": "Animator",
        "default": "A", "states": { "A": { "clip": "test/NoClip", "loop": true } } } ] })"),
                                          root());
    EXPECT_NE(TakeLog().find("anim/test/NoClip.json"), std::string::npos);
    StepFrames(2);
    EXPECT_FALSE(noClip->GetComponent<Animator>()->isPlaying());
}

TEST_F(AnimatorTest, InlineControllerAndClipFromATemplate) {
    Node* n = Templates::Instantiate(nlohmann::json::parse(R"({ "components": [ { "type": "Animator",
        "default": "Ping", "states": { "Ping": { "clip": { "length": 0.2,
        "curves": [ { "property": "position", "keys": [[0, [0, 0]], [0.2, [2, 4]]] } ],
        "events": [ { "time": 0.1, "function": "Ping" } ] } } } } ] })"),
                                     root());
    auto* a = n->GetComponent<Animator>();
    Events seen;
    a->onEvent = [&](const std::string& f) { seen.push_back(f); };
    EXPECT_FLOAT_EQ(a->GetClipLength("Ping"), 0.2f);
    // 0.15 s of a 0.2 s clip is three quarters of the way from (0, 0) to (2, 4), giving (1.5, 3),
    // and lies past the event at 0.1 s.
    a->Update(0.15f);
    EXPECT_EQ(seen, (Events{"Ping"}));
    EXPECT_NEAR(n->localPosition().x, 1.5f, 1e-5);
    EXPECT_NEAR(n->localPosition().y, 3, 1e-5);
    EXPECT_EQ(TakeLog(), "");
}
