/*
 * Checks the timing of animations by stepping the engine a known number of frames and noting what
 * arrives on which frame. Most tests start a linear animation through Recorded, whose callbacks
 * write into record_, and then compare frames, values, passes and completions. With a linear curve
 * the recorded value is the progress itself, so expected numbers follow from frames / 60 /
 * duration. The rest attach their own callbacks to look at raw progress, restarts and zero
 * durations. Where one test runs several cases, record_ is cleared before each.
 */
#include <gtest/gtest.h>
#include <memory>
#include <vector>
#include "engine/core/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/AnimationUIExtension.h"
#include "game/ui/PresetCurves.h"
#include "support/EngineFixture.h"

using Vexbrook::AnimationUIExtension;
using Vexbrook::AnimationUIFloat;
using Vexbrook::AnimationUIProgress;
using Vexbrook::AnimationUIUpdate;
using Vexbrook::PresetCurves;

// The timing every animation shares, stepped frame by frame through the engine (60 a second).
class AnimationUIBaseTest : public testing_support::EngineTest {
protected:
    struct Record {
        std::vector<int> frames;  // the frame of each value
        std::vector<float> values;
        int completions = 0;
        int completionFrame = -1;
        // A new pass starts where the value falls back.
        int passes() const {
            // Starts at one pass if there is any value and adds one per fall: 0.5, 1, 0.5, 1 holds
            // one fall and so two passes.
            int n = values.empty() ? 0 : 1;
            for (size_t i = 1; i < values.size(); ++i) n += values[i] < values[i - 1];
            return n;
        }
    };

    // The animation is already playing when it is returned. Setting the callbacks afterwards loses
    // nothing, as values are handed out on later steps. They refer to this fixture, so an
    // animation still running goes on writing to record_.
    std::shared_ptr<AnimationUIUpdate> Recorded(float duration, float delay = 0, int loop = 0) {
        auto animation = AnimationUIExtension::DOAnimation(nullptr, PresetCurves::Linear, duration, delay);
        animation->SetLoop(loop).onComplete([this] {
            ++record_.completions;
            record_.completionFrame = engine().time().frameCount;
        });
        animation->updateAction = [this](float v) {
            record_.frames.push_back(engine().time().frameCount);
            record_.values.push_back(v);
        };
        return animation;
    }

    Record record_;
};

TEST_F(AnimationUIBaseTest, DelayIsCountedInUnitsOfTheDuration) {
    struct Case {
        float duration, delay;
        int waitFrames;
    };
    // The wait is delay times duration: a delay of 0.5 on a duration of 2 is one second, or 60
    // frames.
    for (Case c : {Case{1, 0, 0}, Case{1, 0.5f, 30}, Case{2, 0.5f, 60}, Case{0.5f, 2, 60}}) {
        SCOPED_TRACE(testing::Message() << "duration " << c.duration << ", delay " << c.delay);
        record_ = {};
        int start = engine().time().frameCount;
        auto animation = Recorded(c.duration, c.delay);
        // The delay is a negative start of the elapsed time, which has to climb to 0 before values
        // appear.
        EXPECT_FLOAT_EQ(animation->elapsedTime(), -c.delay);
        StepFrames(c.waitFrames + 3);
        ASSERT_FALSE(record_.frames.empty());
        int firstChange = record_.frames.front() - start;
        // One frame of play is allowed, as rounding in the summed steps can push the first value
        // over to the next frame.
        EXPECT_GE(firstChange, c.waitFrames);
        EXPECT_LE(firstChange, c.waitFrames + 1);
        // Without this the animation would still be running and would mix its values into the next
        // case's record.
        animation->Stop();
    }
}

TEST_F(AnimationUIBaseTest, LoopCountGivesExtraPassesAndOneCompletion) {
    struct Case {
        int loop, passes;
    };
    // A loop count of 3 means three passes on top of the first, four in all.
    for (Case c : {Case{0, 1}, Case{1, 2}, Case{3, 4}}) {
        SCOPED_TRACE(testing::Message() << "loop " << c.loop);
        record_ = {};
        auto animation = Recorded(0.1f, 0.5f, c.loop);
        StepFrames(200);
        EXPECT_EQ(record_.passes(), c.passes);
        // The completion belongs to the whole run, not to each pass.
        EXPECT_EQ(record_.completions, 1);
        EXPECT_FALSE(animation->IsPlaying());
        EXPECT_EQ(record_.values.back(), 1);  // the end value, though progress went past 1
        // The delay came once, before the first pass only: the passes follow each other.
        EXPECT_LE(record_.frames.back() - record_.frames.front(), c.passes * 8);
    }
}

TEST_F(AnimationUIBaseTest, ANegativeLoopNeverCompletesUntilStopped) {
    auto animation = Recorded(0.1f, 0, -1);
    StepFrames(300);
    // A pass of 0.1 seconds takes about 6 frames, so 300 frames hold well over 30 passes even if
    // each runs a little longer.
    EXPECT_GE(record_.passes(), 30);
    EXPECT_EQ(record_.completions, 0);
    EXPECT_TRUE(animation->IsPlaying());
    animation->Stop();
    size_t seen = record_.values.size();
    StepFrames(20);
    EXPECT_EQ(record_.values.size(), seen);
    EXPECT_EQ(record_.completions, 0);  // stopping is not completing
}

TEST_F(AnimationUIBaseTest, CompletesOneFrameAfterItsLastValueAndOnlyOnce) {
    auto animation = Recorded(0.99f);  // 59.4 frames: the 60th value ends the pass
    StepFrames(60);
    EXPECT_TRUE(animation->IsPlaying());
    EXPECT_EQ(record_.completions, 0);
    // The 60th frame brought the end value while the animation still counted as playing. The
    // completion takes a frame of its own, and that frame adds no value.
    StepFrames(1);
    EXPECT_EQ(record_.completions, 1);
    EXPECT_EQ(record_.frames.size(), 60u);
    EXPECT_EQ(record_.completionFrame, record_.frames.back() + 1);
    EXPECT_TRUE(animation->isCompleted());
    StepFrames(60);
    EXPECT_EQ(record_.completions, 1);
}

TEST_F(AnimationUIBaseTest, TheLastStepOfAPassGoesPastOne) {
    std::vector<float> progress;
    auto realtime = AnimationUIExtension::DORealtime(nullptr);
    // 15.6 frames a pass: the 16th step ends it, at 16 / 15.6 rather than at 1.
    realtime->SetDuration(0.26f).SetDelay(0).onUpdate([&](float p) { progress.push_back(p); });
    EXPECT_FALSE(realtime->IsPlaying());  // made, not played
    realtime->Play();
    StepFrames(30);
    // Progress grows by 1 / 15.6 a step and is handed out unclamped, so a callback on it must
    // accept values slightly above 1.
    ASSERT_EQ(progress.size(), 16u);
    EXPECT_NEAR(progress.front(), 1 / 15.6f, 1e-5f);
    EXPECT_NEAR(progress.back(), 16 / 15.6f, 1e-5f);
}

TEST_F(AnimationUIBaseTest, PlaysOnWhenTheCallerLetsGoAndIsFreedAtItsEnd) {
    // The returned pointer is dropped at the end of this statement and the weak one keeps nothing
    // alive. The running animation has to be held elsewhere until it completes.
    std::weak_ptr<AnimationUIUpdate> watch = Recorded(0.1f);
    StepFrames(20);
    EXPECT_EQ(record_.completions, 1);
    EXPECT_TRUE(watch.expired());
}

TEST_F(AnimationUIBaseTest, CanBePlayedAgainIncludingFromItsOwnCompletion) {
    auto animation = Recorded(0.1f);
    // This replaces the callback set in Recorded, otherwise completions would rise twice per pass.
    // It captures a raw pointer because a shared one, stored inside the animation it points to,
    // would keep it alive forever.
    animation->onComplete([this, raw = animation.get()] {
        // Only the first completion plays again, so the chain ends after two passes.
        if (++record_.completions == 1) raw->Play();
    });
    StepFrames(40);
    EXPECT_EQ(record_.completions, 2);
    EXPECT_EQ(record_.passes(), 2);
    EXPECT_FALSE(animation->IsPlaying());
    animation->Play();
    EXPECT_TRUE(animation->IsPlaying());
    StepFrames(10);
    EXPECT_EQ(record_.completions, 3);
}

TEST_F(AnimationUIBaseTest, PlayingWhilePlayingRestartsWithoutSteppingTwice) {
    auto animation = Recorded(1);
    StepFrames(10);
    animation->Play();
    StepFrames(6);
    // 10 steps before the restart and 6 after it. Were the animation registered twice, the last
    // six frames would give twelve values.
    ASSERT_EQ(record_.values.size(), 16u);
    EXPECT_NEAR(record_.values.back(), 6 / 60.f, 1e-5f);
}

TEST_F(AnimationUIBaseTest, ScaledTimeDrivesIt) {
    auto animation = Recorded(1);
    engine().time().timeScale = 0.5f;
    StepFrames(60);
    // 60 frames at half speed are half a second of scaled time, so a duration of 1 is half done.
    EXPECT_NEAR(record_.values.back(), 0.5f, 1e-4f);
    engine().time().timeScale = 1;
}

TEST_F(AnimationUIBaseTest, FloatRestartTakesNewValues) {
    std::vector<float> values;
    auto counter = AnimationUIExtension::DOFloat(nullptr, PresetCurves::Linear, 10, 20, 1);
    counter->onUpdate([&](float v) { values.push_back(v); });
    StepFrames(30);
    EXPECT_NEAR(values.back(), 15, 1e-3f);
    // Takes start, end and duration anew in the middle of a run. 15 frames are half of the new 0.5
    // seconds, so the value is halfway from 100 down to 0.
    counter->Restart(100, 0, 0.5f);
    StepFrames(15);
    EXPECT_NEAR(values.back(), 50, 1e-3f);
    StepFrames(20);
    EXPECT_EQ(values.back(), 0);
    EXPECT_FALSE(counter->IsPlaying());
}

TEST_F(AnimationUIBaseTest, ZeroDurationJumpsToTheEnd) {
    std::vector<float> values;
    auto counter = AnimationUIExtension::DOFloatOnCreate(nullptr, PresetCurves::InEase);
    // The -1 marks the completion in the same list, which shows that the end value comes first and
    // comes once.
    counter->onUpdate([&](float v) { values.push_back(v); }).onComplete([&] { values.push_back(-1); });
    StepFrames(5);
    EXPECT_TRUE(values.empty());  // not played yet
    counter->Play();
    StepFrames(5);
    EXPECT_EQ(values, (std::vector<float>{1, -1}));
}

TEST_F(AnimationUIBaseTest, ANegativeDurationIsTakenAsZero) {
    auto animation = Recorded(1);
    // The duration changes while the animation is playing. As zero it ends on the next step, and
    // three frames also leave room for the completion.
    animation->SetDuration(-2);
    EXPECT_EQ(animation->duration(), 0);
    StepFrames(3);
    EXPECT_EQ(record_.completions, 1);
}
