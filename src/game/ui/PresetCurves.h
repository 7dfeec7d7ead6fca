#pragma once
#include <vector>
#include "engine/math/Vec.h"
#include "game/ui/KeyframeCurve.h"

namespace Vexbrook {

// The easing shapes the game's UI animations use, and the Bezier point of a path of points.
class PresetCurves {
public:
    static const KeyframeCurve Linear;
    static const KeyframeCurve InOutEase;
    static const KeyframeCurve InEase;
    static const KeyframeCurve InOutClimb;
    static const KeyframeCurve InClimb;
    static const KeyframeCurve InOutBounce;
    static const KeyframeCurve InMiddleBounce;
    static const KeyframeCurve OutMiddleBounce;
    static const KeyframeCurve InBounce;
    static const KeyframeCurve OutBounce;
    // Out and back: 0 at both ends, 1 half-way.
    static const KeyframeCurve InOutElastic;
    static const KeyframeCurve Bobble;
    static const KeyframeCurve IdleBounceDelay;

    // The point at t (clamped to 0..1) on the Bezier curve with these control points: the first
    // point at 0, the last at 1. (0, 0) for no points.
    static engine::Vec2 GetBrizerRecusive(float t, std::vector<engine::Vec2> points);
    // a + (b - a) x t, with t clamped to 0..1.
    static engine::Vec2 GetBrizerPos(float t, engine::Vec2 a, engine::Vec2 b);
};

}  // namespace Vexbrook
