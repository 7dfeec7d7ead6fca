#pragma once
#include "engine/core/Component.h"
#include "game/ui/AnimationUIEvent.h"

namespace Vexbrook {

// The long-lived driver that steps every playing UI animation once a frame. It lives on its own
// object, "AnimationUIManager", among the nodes that survive scene changes, and ends with the
// engine context.
class AnimationUIManager : public engine::Component {
public:
    // The steps of all playing animations.
    AnimationUIEvent updateEvent;

    // Created on first use, and again when its object has been destroyed.
    static AnimationUIManager& Instance();
    // The driver if one is running; never creates one (for an animation that stops).
    static AnimationUIManager* TryInstance();

    void Update() override;

private:
    // Per engine context, so a fresh context never sees the driver of an ended one.
    struct Slot {
        AnimationUIManager* manager = nullptr;
        engine::HostToken token;
    };
    static AnimationUIManager* Alive(const Slot& slot);
};

}  // namespace Vexbrook
