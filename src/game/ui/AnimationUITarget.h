#pragma once
#include "engine/core/Component.h"

namespace engine {
class Node;
}

namespace Vexbrook {

// The object an animation acts on, watched so that the animation stops itself instead of
// touching an object that was destroyed (or, for most kinds, deactivated).
class AnimationUITarget {
public:
    enum class StopWhen { Gone, GoneOrInactive };

    // No target: never lost.
    AnimationUITarget() = default;
    // A null component counts as gone.
    AnimationUITarget(engine::Component* component, StopWhen stopWhen);
    // The widget an animation without a target of its own was made for: lost once it is gone.
    // No owner: never lost.
    static AnimationUITarget Owner(engine::Component* owner);

    // It had one, and that one is destroyed or on its way out.
    bool gone() const;
    // Gone, or inactive in the hierarchy where that stops the animation.
    bool lost() const;

    template <class T>
    T* get() const {
        return static_cast<T*>(component_);
    }
    engine::Node* node() const;

private:
    engine::Component* component_ = nullptr;
    engine::HostToken token_;
    bool watched_ = false;
    StopWhen stopWhen_ = StopWhen::Gone;
};

}  // namespace Vexbrook
