/*
 * Defines ready-made curves over the times 0 to 1, plus a Bezier point evaluator. Keys list time,
 * value, in tangent and out tangent; tangents left out are 0, so the curve is level at those keys.
 */
#include "game/ui/PresetCurves.h"

#include <algorithm>

namespace Vexbrook {

using Key = KeyframeCurve::Key;

// Slopes of 1 at both ends reduce the Hermite blend to s itself.
const KeyframeCurve PresetCurves::Linear{Key{0, 0, 1, 1}, Key{1, 1, 1, 1}};
const KeyframeCurve PresetCurves::InOutEase{Key{0, 0}, Key{1, 1}};
// Leaving level and arriving with slope 2 gives s squared: 0.25 at 0.5.
const KeyframeCurve PresetCurves::InEase{Key{0, 0, 0, 0}, Key{1, 1, 2, 0}};
const KeyframeCurve PresetCurves::InOutClimb{Key{0, 0, 0, 2}, Key{1, 1, 2, 0}};
const KeyframeCurve PresetCurves::InClimb{Key{0, 0, 0, 2}, Key{1, 1, 0, 0}};
// The level inner keys are the extremes: a dip to -0.15, then an overshoot to 1.15.
const KeyframeCurve PresetCurves::InOutBounce{Key{0, 0}, Key{0.2f, -0.15f}, Key{0.8f, 1.15f}, Key{1, 1}};
const KeyframeCurve PresetCurves::InMiddleBounce{Key{0, 0}, Key{0.5f, -0.15f}, Key{1, 1}};
const KeyframeCurve PresetCurves::OutMiddleBounce{Key{0, 0}, Key{0.5f, 1.15f}, Key{1, 1}};
const KeyframeCurve PresetCurves::InBounce{Key{0, 0}, Key{0.15f, -0.15f}, Key{1, 1}};
const KeyframeCurve PresetCurves::OutBounce{Key{0, 0}, Key{0.85f, 1.15f}, Key{1, 1}};
const KeyframeCurve PresetCurves::InOutElastic{Key{0, 0}, Key{0.5f, 1}, Key{1, 0}};
const KeyframeCurve PresetCurves::Bobble{Key{0, 1},        Key{0.2f, 1.2f},  Key{0.4f, 0.9f},
                                         Key{0.6f, 1.05f}, Key{0.8f, 0.98f}, Key{1, 1}};
const KeyframeCurve PresetCurves::IdleBounceDelay{Key{0, 0},     Key{0.15f, 1}, Key{0.3f, 0},
                                                  Key{0.45f, 1}, Key{0.6f, 0},  Key{1, 0}};

engine::Vec2 PresetCurves::GetBrizerRecusive(float t, std::vector<engine::Vec2> points) {
    if (points.empty()) return {};
    if (points.size() == 1) return points.front();
    // Each pass blends neighbours in place and drops the last point. At t 0.5, (0,0), (2,4), (4,0)
    // become (1,2), (3,2), then (2,2).
    for (size_t i = 0; i + 1 < points.size(); ++i) points[i] = GetBrizerPos(t, points[i], points[i + 1]);
    points.pop_back();
    return GetBrizerRecusive(t, std::move(points));
}

engine::Vec2 PresetCurves::GetBrizerPos(float t, engine::Vec2 a, engine::Vec2 b) {
    return engine::Vec2::Lerp(a, b, std::clamp(t, 0.f, 1.f));
}

}  // namespace Vexbrook
