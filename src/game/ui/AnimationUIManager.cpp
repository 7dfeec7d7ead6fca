/*
 * Keeps one driver per engine context and, through updateEvent, runs the step of each playing
 * animation on every Update. Instance rebuilds the driver when Alive rejects the stored one, while
 * TryInstance just reports null.
 */
#include "game/ui/AnimationUIManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace Vexbrook {

AnimationUIManager* AnimationUIManager::Alive(const Slot& slot) {
    // The token is tested first because the raw pointer may dangle once its object is gone.
    return !slot.token.expired() && !slot.manager->isDestroying() ? slot.manager : nullptr;
}

AnimationUIManager& AnimationUIManager::Instance() {
    engine::Engine& engine = engine::Engine::Current();
    Slot& slot = engine.Single<Slot>();
    if (AnimationUIManager* manager = Alive(slot)) return *manager;
    engine::Log::Info("Initializing AnimationUIManager.");
    engine::Node* node = engine.survivorsRoot()->CreateChild("AnimationUIManager");
    slot.manager = node->AddComponent<AnimationUIManager>();
    // Must follow each new manager, or Alive would go on judging by the old token.
    slot.token = slot.manager->hostToken();
    return *slot.manager;
}

AnimationUIManager* AnimationUIManager::TryInstance() {
    engine::Engine* engine = engine::Engine::TryCurrent();
    const Slot* slot = engine ? engine->TrySingle<Slot>() : nullptr;
    return slot ? Alive(*slot) : nullptr;
}

void AnimationUIManager::Update() {
    updateEvent.Invoke();
}

}  // namespace Vexbrook
