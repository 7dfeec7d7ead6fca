/*
 * Puts the node on the first point when played, then on each step at the curve point that
 * PresetCurves computes from all of paths.
 */
#include "game/ui/AnimationUIMovePath.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "game/ui/PresetCurves.h"

namespace Vexbrook {

AnimationUIMovePath::AnimationUIMovePath(engine::Component* widget)
    : AnimationUIBase(AnimationUITarget(widget, AnimationUITarget::StopWhen::GoneOrInactive)) {}

void AnimationUIMovePath::ApplyStartValue() {
    engine::Node* node = target().node();
    if (paths.empty()) {
        engine::Log::Warningf("a path animation of \"{}\" has no points; the node stays put", node->name());
        return;
    }
    // This sets z to 0; the steps then keep the z they find.
    node->setPosition({paths.front().x, paths.front().y, 0});
}

void AnimationUIMovePath::UpdateAnimationMethod(float value) {
    // Play logs the empty path once; a warning here would repeat every frame.
    if (paths.empty()) return;
    engine::Node* node = target().node();
    engine::Vec2 p = PresetCurves::GetBrizerRecusive(value, paths);
    node->setPosition({p.x, p.y, node->position().z});
}

}  // namespace Vexbrook
