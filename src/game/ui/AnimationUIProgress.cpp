/*
 * Drives an animation from Play to completion: Play registers a step with the manager, Step
 * advances the progress by frame time over duration and passes it to ApplyProgress, and EndPass
 * begins another pass or runs the callback and stops.
 */
#include "game/ui/AnimationUIProgress.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/ui/AnimationUIManager.h"

namespace Vexbrook {

AnimationUIProgress::AnimationUIProgress(AnimationUITarget target) : target_(target) {}

AnimationUIProgress& AnimationUIProgress::SetDuration(float duration) {
    if (duration < 0) {
        engine::Log::Warningf("a UI animation was given a duration of {} s; it takes 0 instead", duration);
        duration = 0;
    }
    duration_ = duration;
    return *this;
}

AnimationUIProgress& AnimationUIProgress::SetDelay(float delay) {
    delay_ = delay;
    return *this;
}

AnimationUIProgress& AnimationUIProgress::SetLoop(int loop) {
    loop_ = loop;
    return *this;
}

AnimationUIProgress& AnimationUIProgress::onComplete(std::function<void()> callback) {
    completeAction = std::move(callback);
    return *this;
}

void AnimationUIProgress::Play() {
    if (target_.gone()) {
        engine::Log::Warning("a UI animation was played on a target that is gone; it stays idle");
        return;
    }
    std::shared_ptr<AnimationUIProgress> self = weak_from_this().lock();
    if (!self) {
        engine::Log::Error("a UI animation not made with std::make_shared cannot play");
        return;
    }
    ApplyStartValue();
    isCompleted_ = false;
    // With a delay of 0.5 and a duration of 2 s, progress starts at -0.5 and the wait lasts 1 s.
    elapsedTime_ = -delay_;
    ++plays_;
    // The captured self keeps the animation alive until Remove drops this entry.
    AnimationUIManager::Instance().updateEvent.Add(
        this, [self] { self->Step(engine::Engine::Current().time().deltaTime); });
}

void AnimationUIProgress::Stop() {
    isCompleted_ = true;
    if (AnimationUIManager* manager = AnimationUIManager::TryInstance()) manager->updateEvent.Remove(this);
}

void AnimationUIProgress::Step(float deltaTime) {
    if (target_.lost()) {
        Stop();
        return;
    }
    // The step that reaches 1 still applies its value, and the pass ends on the next one. With 0.4
    // per step the values are 0.4, 0.8 and 1.2, then EndPass runs.
    if (elapsedTime_ >= 1) {
        EndPass();
        return;
    }
    elapsedTime_ += deltaTime / duration_;
    if (elapsedTime_ < 0) return;  // still waiting for the delay
    ApplyProgress(elapsedTime_);
}

void AnimationUIProgress::EndPass() {
    if (loop_ != 0) {
        // The count is used up: after SetLoop(2) and three passes it is 0, so a further Play makes
        // one pass unless SetLoop is called again.
        if (loop_ > 0) --loop_;
        elapsedTime_ = 0;  // the delay is not repeated between passes
        return;
    }
    if (isCompleted_) return;
    int play = plays_;
    // A copy: the callback may give the animation a new one.
    if (std::function<void()> action = completeAction) action();
    if (plays_ == play) Stop();
}

}  // namespace Vexbrook
