/*
 * Remembers the starting value of each property a controller's clips drive, poses nodes from
 * curves, and puts the starting values back on request. Bind fills entries_ and Restore replays
 * it, while Apply is static and never looks at entries_, so Restore cannot undo a property that
 * Bind did not record. Bind therefore has to run before the first Apply, or the recorded values
 * are already animated ones. Read and Write share one channel layout, with unused channels zero,
 * and a change to one needs the same change in the other.
 */
#include "engine/render/AnimatorBindings.h"

#include <algorithm>
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/RenderContext.h"

namespace engine {

// Two states that drive the same property yield one entry, and a later Bind keeps it. A target
// that could not be read is not recorded, so the next Bind tries it again.
void AnimatorBindings::Bind(Node* root, const AnimatorController& controller) {
    for (const auto& [stateName, state] : controller.states()) {
        if (!state.clip) continue;
        for (const auto& curve : state.clip->curves()) {
            if (Has(curve.path, curve.property)) continue;
            Node* target = Resolve(root, curve.path);
            auto value = target ? Read(*target, curve.property) : std::nullopt;
            if (!value) {
                Log::Warningf("animator on \"{}\": clip \"{}\" drives \"{}\" of \"{}\", which is not there",
                              root->name(), state.clip->name(), curve.propertyName, curve.path);
                continue;
            }
            entries_.push_back({curve.path, curve.property, *value});
        }
    }
}

// A node that no longer resolves is passed over, but its entry stays for a later Restore.
void AnimatorBindings::Restore(Node* root) const {
    for (const auto& e : entries_)
        if (Node* target = Resolve(root, e.path)) Write(*target, e.property, e.initial);
}

void AnimatorBindings::Apply(Node* root, const AnimationCurve& curve, float time) {
    Node* target = Resolve(root, curve.path);
    if (!target) return;
    auto value = Read(*target, curve.property);
    if (!value) return;
    AnimValue keyed = curve.Evaluate(time);
    // Keyed values are packed from channel 0 and land at curve.first. With first 1 and count 1 on
    // a position, keyed[0] replaces y while x and z keep what Read returned.
    for (int i = 0; i < curve.count; ++i) (*value)[size_t(curve.first + i)] = keyed[size_t(i)];
    Write(*target, curve.property, *value);
}

std::optional<AnimValue> AnimatorBindings::Read(const Node& target, AnimatedProperty property) {
    switch (property) {
        case AnimatedProperty::Position: {
            Vec3 p = target.localPosition();
            return AnimValue{p.x, p.y, p.z, 0};
        }
        case AnimatedProperty::Scale: {
            Vec3 s = target.localScale();
            return AnimValue{s.x, s.y, s.z, 0};
        }
        case AnimatedProperty::Rotation:
            return AnimValue{target.localRotation(), 0, 0, 0};
        case AnimatedProperty::AnchoredPosition:
            if (!target.rect()) return std::nullopt;
            return AnimValue{target.rect()->anchoredPosition.x, target.rect()->anchoredPosition.y, 0, 0};
        case AnimatedProperty::SizeDelta:
            if (!target.rect()) return std::nullopt;
            return AnimValue{target.rect()->sizeDelta.x, target.rect()->sizeDelta.y, 0, 0};
        case AnimatedProperty::Color: {
            auto* tint = target.GetComponent<Tintable>();
            if (!tint) return std::nullopt;
            Color c = tint->color();
            return AnimValue{c.r, c.g, c.b, c.a};
        }
        case AnimatedProperty::Active:
            // A flag travels as 1 or 0 so that curves can key it like a number; Write turns it
            // back with a threshold of 0.5.
            return AnimValue{target.activeSelf() ? 1.f : 0.f, 0, 0, 0};
    }
    return std::nullopt;
}

void AnimatorBindings::Write(Node& target, AnimatedProperty property, const AnimValue& v) {
    switch (property) {
        case AnimatedProperty::Position:
            target.setLocalPosition({v[0], v[1], v[2]});
            break;
        case AnimatedProperty::Scale:
            target.setLocalScale({v[0], v[1], v[2]});
            break;
        case AnimatedProperty::Rotation:
            target.setLocalRotation(v[0]);
            break;
        case AnimatedProperty::AnchoredPosition:
            target.setAnchoredPosition({v[0], v[1]});
            break;
        case AnimatedProperty::SizeDelta:
            target.setSizeDelta({v[0], v[1]});
            break;
        case AnimatedProperty::Color:
            if (auto* tint = target.GetComponent<Tintable>()) tint->setColor({v[0], v[1], v[2], v[3]});
            break;
        case AnimatedProperty::Active:
            target.SetActive(v[0] >= 0.5f);
            break;
    }
}

bool AnimatorBindings::Has(const std::string& path, AnimatedProperty property) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.property == property && e.path == path; });
}

// An empty path means the root itself, so a clip can drive the node that Bind was given.
Node* AnimatorBindings::Resolve(Node* root, const std::string& path) {
    return path.empty() ? root : root->Find(path);
}

}  // namespace engine
