#pragma once
#include <functional>
#include "engine/core/Component.h"
#include "engine/render/Animator.h"

namespace Vexbrook {

class BlockController;

// The hammer that strikes a block: at the strike the block breaks into pieces of its colour and
// goes back to the pool; the hammer leaves when its animation ends.
class EffectHammerController : public engine::Component, public engine::AnimationEventReceiver {
public:
    void Awake() override;
    void SetUp(engine::Node* canvas, BlockController* block, std::function<void()> action);
    void OnAnimationEvent(const std::string& function) override;

private:
    void NextAction();
    void Despawn();

    engine::Animator* anim = nullptr;
    BlockController* block = nullptr;
    std::function<void()> action;
};

}  // namespace Vexbrook
