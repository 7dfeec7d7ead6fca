/*
 * Keeps a component's OnEnable and OnDisable calls paired and hosts its routines. enabled_ holds
 * the setting and onEnableCalled_ tells whether OnEnable was delivered without its OnDisable yet;
 * routines go to the engine's scheduler with this component as their host.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace engine {

Component::~Component() = default;

void Component::setEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    // Without an active node just the flag changes; Node::PropagateActivation reads it when the
    // node becomes active.
    if (!node_ || !node_->activeInHierarchy() || destroying_) return;
    if (on && awoken_ && !started_) {
        // RunStarts passes over a component it found disabled until the wake count changes.
        if (auto* e = Engine::TryCurrent()) e->WakeStarts();
    }
    if (on && awoken_ && !onEnableCalled_) {
        onEnableCalled_ = true;
        OnEnable();
    } else if (!on && onEnableCalled_) {
        onEnableCalled_ = false;
        OnDisable();
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroying_ && node_ && node_->activeInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!node_ || !node_->activeInHierarchy() || destroying_) {
        Log::Warningf("routine not started: \"{}\" is inactive or going away", node_ ? node_->name() : "?");
        return {};
    }
    return Engine::Current().routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    if (auto* e = Engine::TryCurrent()) e->routines().Stop(handle);
}

void Component::StopAllRoutines() {
    if (auto* e = Engine::TryCurrent()) e->routines().StopAll(this);
}

}  // namespace engine
