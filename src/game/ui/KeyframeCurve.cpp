/*
 * Sorts the keys once, on construction, so that Evaluate can binary-search the two keys around a
 * time and let Hermite blend them.
 */
#include "game/ui/KeyframeCurve.h"

#include <algorithm>

namespace Vexbrook {

KeyframeCurve::KeyframeCurve(std::initializer_list<Key> keys) : KeyframeCurve(std::vector<Key>(keys)) {}

KeyframeCurve::KeyframeCurve(std::vector<Key> keys) : keys_(std::move(keys)) {
    // Stable, so of two keys at one time the later given wins from that time on, which makes a
    // step.
    std::stable_sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

float KeyframeCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    // Written so that a NaN progress reads the first key rather than no key at all.
    if (!(time > keys_.front().time)) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // The checks above leave a key on either side, from.time <= time < to.time, so Hermite's span
    // is above 0.
    auto next =
        std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Key& k) { return t < k.time; });
    return Hermite(*(next - 1), *next, time);
}

float KeyframeCurve::Hermite(const Key& from, const Key& to, float time) {
    float span = to.time - from.time;
    float s = (time - from.time) / span;
    float s2 = s * s;
    float s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1;
    float h10 = s3 - 2 * s2 + s;
    float h01 = -2 * s3 + 3 * s2;
    float h11 = s3 - s2;
    // Tangents are slopes per unit of time; span rescales them to s.
    return h00 * from.value + h10 * span * from.outTangent + h01 * to.value + h11 * span * to.inTangent;
}

}  // namespace Vexbrook
