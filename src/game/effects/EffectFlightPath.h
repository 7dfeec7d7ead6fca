#pragma once
#include <functional>
#include <vector>
#include "engine/math/Vec.h"
#include "engine/routine/Routine.h"

namespace engine {
class Node;
}

namespace Vexbrook {

// The bent flight of a coin to its counter: a list of points made by bending the straight line
// in passes, then visited one after the other at a fixed step per frame.
class EffectFlightPath {
public:
    static constexpr int Passes = 3;
    static constexpr float ArriveDistance = 0.001f;

    // The points to visit after start, the last bend included; a start on the target gives just
    // the target. opposite bends to the other side.
    static std::vector<engine::Vec3> Build(engine::Vec3 start, engine::Vec3 target, float h,
                                           bool opposite = false);
    // Moves the node's world position through the points by speed a frame; eachFrame (if any)
    // runs with every step.
    static engine::Routine MoveAlong(engine::Node* node, std::vector<engine::Vec3> points, float speed,
                                     std::function<void()> eachFrame = {});
    // A collected item's flight to its counter: bent by h, the straight distance in the given
    // frames, growing toward Const::ItemScale by itemScaleSpeed a frame; it ends exactly on the
    // target at scale 1.
    static engine::Routine FlyToCounter(engine::Node* node, engine::Vec3 target, float h, int frames,
                                        float itemScaleSpeed);
    // Moves the node's local position to the point by speed a frame.
    static engine::Routine MoveLocalTo(engine::Node* node, engine::Vec3 point, float speed);
};

}  // namespace Vexbrook
