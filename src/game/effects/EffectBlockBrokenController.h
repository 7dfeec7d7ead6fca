#pragma once
#include <functional>
#include <vector>
#include "engine/core/Component.h"
#include "engine/math/Vec.h"
#include "engine/render/Animator.h"

namespace engine {
class SpriteRenderer;
}

namespace Vexbrook {

// A block bursting into pieces of its colour; the board goes on at the burst's moment.
class EffectBlockBrokenController : public engine::Component, public engine::AnimationEventReceiver {
public:
    void Awake() override;
    void SetUp(engine::Color color, std::function<void()> action);
    void OnAnimationEvent(const std::string& function) override;

private:
    void NextAction();
    void Despawn();

    engine::Animator* anim = nullptr;
    std::vector<engine::SpriteRenderer*> listPartSprrdr;
    std::function<void()> action;
};

}  // namespace Vexbrook
