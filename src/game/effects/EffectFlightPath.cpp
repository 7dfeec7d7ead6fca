/*
 * Builds bent paths and moves nodes along them, a step per frame. FlyToCounter works out the
 * speed, has Build make the points and passes them to MoveAlong with a growth step; MoveLocalTo is
 * a separate straight move in local space.
 */
#include "game/effects/EffectFlightPath.h"

#include <algorithm>
#include <utility>
#include "engine/core/Node.h"
#include "game/data/Const.h"
#include "game/effects/EffectSupport.h"

namespace Vexbrook {
namespace {
float Distance2D(engine::Vec3 a, engine::Vec3 b) {
    return engine::Vec2::Distance(a.xy(), b.xy());
}
}  // namespace

EffectFlightPath::Points EffectFlightPath::Build(engine::Vec3 start, engine::Vec3 target, float h,
                                                bool opposite) {
    Points points;
    auto& at = points.at;
    float straight = Distance2D(start, target);
    // Also keeps the division by straight below away from zero.
    if (straight <= ArriveDistance) {
        at[0] = target;
        points.count = 1;
        return points;
    }
    float side = opposite ? -1.f : 1.f;
    at[0] = start;
    at[1] = target;
    points.count = 2;
    // The count grows inside the inner loop, so points swapped to the end are paired in the same
    // pass. It goes 2, 3, 5, 9, which fills the array exactly.
    for (int pass = 0; pass < Passes; ++pass) {
        // The bend goes in at the end of the list and takes its partner's place by a swap, so the
        // partner moves to the end; the order this leaves is the flight's order.
        for (size_t i = 0; i + 1 < points.count; i += 2) {
            engine::Vec3 p = at[i], q = at[i + 1];
            engine::Vec3 m = (p + q) * 0.5f;
            float k = side * h * Distance2D(p, q) / straight;
            // Half the segment, turned a quarter and scaled by k. From (0, 0) to (4, 0) with h 0.5
            // the first bend is (2, -1); opposite gives (2, 1).
            at[points.count++] = {m.x + (q.y - m.y) * k, m.y - (q.x - m.x) * k, 0};
            std::swap(at[i + 1], at[points.count - 1]);
        }
    }
    // The start is where the node is already.
    std::move(at.begin() + 1, at.begin() + std::ptrdiff_t(points.count), at.begin());
    --points.count;
    return points;
}

// The points come by value so that the routine keeps its own copy while suspended.
engine::Routine EffectFlightPath::MoveAlong(engine::Node* node, Points points, float speed,
                                            std::function<void()> eachFrame) {
    // A step of nothing would never arrive.
    if (speed <= 0) co_return;
    for (engine::Vec3 point : points) {
        while (engine::Vec3::Distance(node->position(), point) > ArriveDistance) {
            node->setPosition(engine::Vec3::MoveTowards(node->position(), point, speed));
            if (eachFrame) eachFrame();
            co_await engine::NextFrame{};
        }
    }
}

engine::Routine EffectFlightPath::FlyToCounter(engine::Node* node, engine::Vec3 target, float h, int frames,
                                               float itemScaleSpeed) {
    engine::Vec3 start = node->position();
    // Based on the straight distance: 6 units in 30 frames is 0.2 a frame, so a bent flight takes
    // longer than the given frames.
    float speed = Distance2D(start, target) / float(std::max(frames, 1));
    auto grow = [node, itemScaleSpeed] {
        float s = EffectSupport::MoveTowards(node->localScale().x, Const::ItemScale, itemScaleSpeed);
        node->setLocalScale(EffectSupport::Uniform(s));
    };
    node->setLocalScale(engine::Vec3::One());
    co_await MoveAlong(node, Build(start, target, h), speed, grow);
    // The points can end on a bend, and a speed of 0 moves nothing, so the end position is set
    // here.
    node->setPosition(target);
    node->setLocalScale(engine::Vec3::One());
}

// The speed must be above 0, or a node away from the point never arrives.
engine::Routine EffectFlightPath::MoveLocalTo(engine::Node* node, engine::Vec3 point, float speed) {
    while (engine::Vec3::Distance(node->localPosition(), point) > ArriveDistance) {
        node->setLocalPosition(engine::Vec3::MoveTowards(node->localPosition(), point, speed));
        co_await engine::NextFrame{};
    }
}

}  // namespace Vexbrook
