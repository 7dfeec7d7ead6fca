#pragma once
#include <algorithm>
#include <array>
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

    // A flight's points, held in place: a flight is made for every coin collected.
    struct Points {
        std::array<engine::Vec3, (size_t(1) << Passes) + 1> at{};
        size_t count = 0;
        const engine::Vec3* begin() const { return at.data(); }
        const engine::Vec3* end() const { return at.data() + count; }
        size_t size() const { return count; }
        const engine::Vec3& operator[](size_t i) const { return at[i]; }
        bool operator==(const std::vector<engine::Vec3>& other) const {
            return std::equal(begin(), end(), other.begin(), other.end());
        }
    };

    // The points to visit after start, the last bend included; a start on the target gives just
    // the target. opposite bends to the other side.
    static Points Build(engine::Vec3 start, engine::Vec3 target, float h, bool opposite = false);
    // Moves the node's world position through the points by speed a frame; eachFrame (if any)
    // runs with every step.
    static engine::Routine MoveAlong(engine::Node* node, Points points, float speed,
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
