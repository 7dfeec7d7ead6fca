#pragma once
#include "engine/core/Component.h"
#include "engine/render/Animator.h"
#include "engine/render/Sprite.h"

namespace engine {
class SpriteRenderer;
}

namespace Vexbrook {

// The combo banner over the board: one object of the scene, shown for each combo of 2 or more.
class EffectComboController : public engine::Component, public engine::AnimationEventReceiver {
public:
    void Awake() override;
    void SetUp(engine::SpritePtr sprite);
    void Deactive();
    void OnAnimationEvent(const std::string& function) override;

private:
    engine::Animator* anim = nullptr;
    engine::SpriteRenderer* sprrdr = nullptr;
};

}  // namespace Vexbrook
