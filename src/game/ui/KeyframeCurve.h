#pragma once
#include <initializer_list>
#include <vector>

namespace Vexbrook {

// A curve of keys with tangents, evaluated as game engines evaluate keyframed animation curves:
// cubic Hermite between neighbouring keys, flat at the end values outside them.
class KeyframeCurve {
public:
    struct Key {
        float time = 0;
        float value = 0;
        float inTangent = 0;
        float outTangent = 0;
    };

    KeyframeCurve() = default;
    // Keys in any order; they are kept ordered by time.
    KeyframeCurve(std::initializer_list<Key> keys);
    explicit KeyframeCurve(std::vector<Key> keys);

    // 0 without keys; the only key's value with one.
    float Evaluate(float time) const;
    const std::vector<Key>& keys() const { return keys_; }

private:
    static float Hermite(const Key& from, const Key& to, float time);

    std::vector<Key> keys_;
};

}  // namespace Vexbrook
