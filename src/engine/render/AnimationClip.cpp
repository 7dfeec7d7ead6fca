/*
 * Reads keyframe clips from JSON and works out a curve's value at a given time. Parse fills a clip
 * with curves, then events, then the length, which comes last because it may be derived from the
 * other two. ParseCurve looks the property up in a table that says which channels it drives and
 * which key forms it takes, and ParseKey applies those limits. Curve keys are sorted by time after
 * parsing, and Evaluate's binary search relies on that.
 */
#include "engine/render/AnimationClip.h"

#include <fmt/format.h>
#include <algorithm>
#include <nlohmann/json.hpp>
#include "engine/core/Log.h"
#include "engine/math/ColorHex.h"

namespace engine {
namespace {
struct PropertyName {
    const char* name;
    AnimatedProperty property;
    int first;
    int maxCount;    // channels an array key may give
    int numberFill;  // channels a plain number key fills; 0: a number is not enough
};

// Names must match exactly. A key's values start at slot 0 whatever the channel: "position.y"
// keeps its number in slot 0, and first = 1 says it drives y. maxCount must not exceed the four
// slots of AnimValue.
constexpr PropertyName kProperties[] = {
    {"position", AnimatedProperty::Position, 0, 3, 0},
    {"position.x", AnimatedProperty::Position, 0, 1, 1},
    {"position.y", AnimatedProperty::Position, 1, 1, 1},
    {"position.z", AnimatedProperty::Position, 2, 1, 1},
    {"scale", AnimatedProperty::Scale, 0, 3, 2},  // a number scales x and y alike
    {"scale.x", AnimatedProperty::Scale, 0, 1, 1},
    {"scale.y", AnimatedProperty::Scale, 1, 1, 1},
    {"rotation", AnimatedProperty::Rotation, 0, 1, 1},
    {"anchoredPosition", AnimatedProperty::AnchoredPosition, 0, 2, 0},
    {"anchoredPosition.x", AnimatedProperty::AnchoredPosition, 0, 1, 1},
    {"anchoredPosition.y", AnimatedProperty::AnchoredPosition, 1, 1, 1},
    {"sizeDelta", AnimatedProperty::SizeDelta, 0, 2, 0},
    {"sizeDelta.x", AnimatedProperty::SizeDelta, 0, 1, 1},
    {"sizeDelta.y", AnimatedProperty::SizeDelta, 1, 1, 1},
    {"color", AnimatedProperty::Color, 0, 4, 0},
    {"alpha", AnimatedProperty::Color, 3, 1, 1},
    {"active", AnimatedProperty::Active, 0, 1, 1},
};

// A missing key and a value of the wrong type both give empty text, so a curve without a path
// drives the node itself.
std::string Text(const nlohmann::json& object, const char* key) {
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

const PropertyName* FindProperty(const std::string& name) {
    for (const auto& p : kProperties)
        if (name == p.name) return &p;
    return nullptr;
}
}  // namespace

// Only the first count slots of the result have meaning; the end keys are returned whole, with
// whatever their other slots hold.
AnimValue AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return {};
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Finds the first key later than time. The checks above put time strictly between the first
    // and last keys, so there is a key on both sides. Where two inner keys share a time, the
    // second applies from that moment on, which makes a jump.
    auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                  [](float t, const AnimationKey& k) { return t < k.time; });
    const AnimationKey& b = *after;
    const AnimationKey& a = *(after - 1);
    if (stepped || b.time <= a.time) return a.value;
    // Keys of 10 at 0 s and 20 at 2 s give u = 0.25 at 0.5 s, and so 12.5.
    float u = (time - a.time) / (b.time - a.time);
    AnimValue out{};
    for (int i = 0; i < count; ++i) out[i] = a.value[i] + (b.value[i] - a.value[i]) * u;
    return out;
}

std::shared_ptr<const AnimationClip> AnimationClip::Parse(const nlohmann::json& desc,
                                                          const std::string& name) {
    if (!desc.is_object()) {
        Log::Errorf("animation clip \"{}\": must be a JSON object", name);
        return nullptr;
    }
    auto clip = std::make_shared<AnimationClip>();
    clip->name_ = name;
    if (auto curves = desc.find("curves"); curves != desc.end()) clip->ParseCurves(*curves);
    if (auto events = desc.find("events"); events != desc.end()) clip->ParseEvents(*events);
    clip->ParseLength(desc);
    return clip;
}

void AnimationClip::ParseCurves(const nlohmann::json& list) {
    if (!list.is_array()) {
        Log::Warningf("animation clip \"{}\": \"curves\" must be a list", name_);
        return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        AnimationCurve curve;
        std::string problem = ParseCurve(list[i], curve);
        // A rejected curve may be half filled and is dropped whole, so each curve kept has at
        // least one key.
        if (problem.empty())
            curves_.push_back(std::move(curve));
        else
            Log::Warningf("animation clip \"{}\": curve {} skipped: {}", name_, i, problem);
    }
}

std::string AnimationClip::ParseCurve(const nlohmann::json& desc, AnimationCurve& curve) const {
    if (!desc.is_object()) return "a curve must be an object";
    curve.path = Text(desc, "path");
    curve.propertyName = Text(desc, "property");
    const PropertyName* p = FindProperty(curve.propertyName);
    if (!p) return fmt::format("unknown property \"{}\"", curve.propertyName);
    curve.property = p->property;
    curve.first = p->first;
    curve.stepped = p->property == AnimatedProperty::Active;
    auto keys = desc.find("keys");
    if (keys == desc.end() || !keys->is_array() || keys->empty())
        return "\"keys\" must be a list of [time, value]";
    for (const auto& key : *keys)
        if (!ParseKey(key, curve, p->numberFill, p->maxCount))
            return fmt::format("bad key {} for \"{}\"", key.dump(), curve.propertyName);
    // Stable, so keys with equal times keep their written order, and with it the direction of a
    // jump.
    std::stable_sort(curve.keys.begin(), curve.keys.end(),
                     [](const AnimationKey& a, const AnimationKey& b) { return a.time < b.time; });
    return {};
}

bool AnimationClip::ParseKey(const nlohmann::json& desc, AnimationCurve& curve, int numberFill,
                             int maxCount) const {
    if (!desc.is_array() || desc.size() != 2 || !desc[0].is_number()) return false;
    AnimationKey key;
    key.time = desc[0].get<float>();
    const auto& v = desc[1];
    int count = 0;
    // fill sets all four slots, but count says how many are used: a key of 2 for "scale" gives
    // count 2, so x and y become 2 and z is not driven.
    if (v.is_number() && numberFill > 0) {
        count = numberFill;
        key.value.fill(v.get<float>());
    } else if (v.is_array() && !v.empty() && int(v.size()) <= maxCount) {
        for (const auto& channel : v) {
            if (!channel.is_number()) return false;
            key.value[size_t(count++)] = channel.get<float>();
        }
    } else if (v.is_string() && maxCount == 4) {
        // In the table only "color" has a maxCount of 4, so no other property takes a hex string.
        auto c = ParseColorHex(v.get<std::string>());
        if (!c) return false;
        key.value = {c->r, c->g, c->b, c->a};
        count = 4;
    } else {
        return false;
    }
    // Every key of a curve drives the same channels.
    if (!curve.keys.empty() && count != curve.count) return false;
    // The first key sets the count that the rest must match: a "color" curve cannot mix a hex
    // string (4) with [1, 1, 1] (3).
    curve.count = count;
    curve.keys.push_back(key);
    return true;
}

void AnimationClip::ParseEvents(const nlohmann::json& list) {
    if (!list.is_array()) {
        Log::Warningf("animation clip \"{}\": \"events\" must be a list", name_);
        return;
    }
    for (const auto& e : list) {
        // end() stands for a missing key, also when the event is no object at all.
        auto time = e.is_object() ? e.find("time") : e.end();
        auto function = e.is_object() ? e.find("function") : e.end();
        if (!e.is_object() || time == e.end() || !time->is_number() || function == e.end() ||
            !function->is_string()) {
            Log::Warningf("animation clip \"{}\": event {} skipped (needs a time and a function)", name_,
                          e.dump());
            continue;
        }
        events_.push_back({time->get<float>(), function->get<std::string>()});
    }
    // Events at the same time keep their written order, which is also the order they fire in.
    std::stable_sort(events_.begin(), events_.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

void AnimationClip::ParseLength(const nlohmann::json& desc) {
    // A valid length wins even if keys or events lie beyond it.
    if (auto length = desc.find("length");
        length != desc.end() && length->is_number() && length->get<float>() >= 0) {
        length_ = length->get<float>();
        return;
    }
    if (desc.contains("length"))
        Log::Warningf("animation clip \"{}\": \"length\" must be a number >= 0", name_);
    // Without a length the clip lasts until its last key or event.
    for (const auto& c : curves_) length_ = std::max(length_, c.keys.back().time);
    // With the last key at 1.5 and an event at 2, the length becomes 2. It starts from 0, so
    // negative times cannot make it negative.
    for (const auto& e : events_) length_ = std::max(length_, e.time);
}

}  // namespace engine
