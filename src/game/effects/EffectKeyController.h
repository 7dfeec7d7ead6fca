#pragma once
#include "engine/core/Component.h"
#include "engine/render/Animator.h"

namespace Vexbrook {

// The glow of a collected key where its block was.
class EffectKeyController : public engine::Component, public engine::AnimationEventReceiver {
public:
    void Awake() override;
    void RunEffect();
    void OnAnimationEvent(const std::string& function) override;

private:
    engine::Animator* anim = nullptr;
};

}  // namespace Vexbrook
