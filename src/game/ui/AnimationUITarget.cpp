/*
 * Answers whether an animation may still touch its component, by pairing the raw pointer with the
 * host token taken at construction.
 */
#include "game/ui/AnimationUITarget.h"

#include "engine/core/Node.h"

namespace Vexbrook {

AnimationUITarget::AnimationUITarget(engine::Component* component, StopWhen stopWhen)
    : component_(component),
      token_(component ? component->hostToken() : engine::HostToken{}),
      watched_(true),
      stopWhen_(stopWhen) {}

AnimationUITarget AnimationUITarget::Owner(engine::Component* owner) {
    return owner ? AnimationUITarget(owner, StopWhen::Gone) : AnimationUITarget();
}

bool AnimationUITarget::gone() const {
    // The token comes before isDestroying, which would otherwise read a destroyed component.
    return watched_ && (!component_ || token_.expired() || component_->isDestroying());
}

bool AnimationUITarget::lost() const {
    if (gone()) return true;
    return watched_ && stopWhen_ == StopWhen::GoneOrInactive && !component_->node()->activeInHierarchy();
}

engine::Node* AnimationUITarget::node() const {
    // Does not check the token, so call it after gone or lost.
    return component_ ? component_->node() : nullptr;
}

}  // namespace Vexbrook
