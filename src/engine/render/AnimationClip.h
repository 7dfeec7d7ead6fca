#pragma once
#include <array>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace engine {

// What a curve drives on its target node. Each is a group of up to four channels: x, y, z for
// vectors, r, g, b, a for colours (alpha is channel 3 of Color).
enum class AnimatedProperty { Position, Scale, Rotation, AnchoredPosition, SizeDelta, Color, Active };

using AnimValue = std::array<float, 4>;

struct AnimationKey {
    float time = 0;
    AnimValue value{};  // the driven channels, from the curve's first one
};

struct AnimationCurve {
    std::string path;          // below the animator's node, "a/b"; "" is the node itself
    std::string propertyName;  // as written in the clip, for log lines
    AnimatedProperty property = AnimatedProperty::Position;
    int first = 0;                   // first channel driven
    int count = 1;                   // number of channels driven
    bool stepped = false;            // each key holds until the next one (active)
    std::vector<AnimationKey> keys;  // ordered by time

    // Linear between keys (or stepped), held at the first and last keys.
    AnimValue Evaluate(float time) const;
};

struct AnimationEvent {
    float time = 0;
    std::string function;
};

// A keyframed clip: curves over named properties of a node and its descendants, and named
// events at given times.
class AnimationClip {
public:
    // nullptr and a log line naming the clip when the description is unusable; a bad curve or
    // event is skipped with a log line of its own.
    static std::shared_ptr<const AnimationClip> Parse(const nlohmann::json& desc, const std::string& name);

    const std::string& name() const { return name_; }
    float length() const { return length_; }
    const std::vector<AnimationCurve>& curves() const { return curves_; }
    const std::vector<AnimationEvent>& events() const { return events_; }  // ordered by time

private:
    void ParseCurves(const nlohmann::json& list);
    // An empty text when the curve is usable, else what is wrong with it.
    std::string ParseCurve(const nlohmann::json& desc, AnimationCurve& curve) const;
    bool ParseKey(const nlohmann::json& desc, AnimationCurve& curve, int numberFill, int maxCount) const;
    void ParseEvents(const nlohmann::json& list);
    void ParseLength(const nlohmann::json& desc);

    std::string name_;
    float length_ = 0;
    std::vector<AnimationCurve> curves_;
    std::vector<AnimationEvent> events_;
};

}  // namespace engine
