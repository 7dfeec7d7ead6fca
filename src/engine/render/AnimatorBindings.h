#pragma once
#include <optional>
#include <string>
#include <vector>
#include "engine/render/AnimationClip.h"

namespace engine {

class AnimatorController;
class Node;

// The properties an animator's clips drive, with the values they had when first bound, and
// the reading and writing of those properties on nodes. Targets are looked up by path on each
// use, so a child destroyed meanwhile is simply skipped.
class AnimatorBindings {
public:
    // Records the current value of every property the controller's clips drive below root
    // (those recorded before keep their first value); a missing target is logged.
    void Bind(Node* root, const AnimatorController& controller);
    // Writes every recorded value back.
    void Restore(Node* root) const;

    // Writes a curve's channels at the given time.
    static void Apply(Node* root, const AnimationCurve& curve, float time);
    // nullopt when the target has no such property (no colour, no layout rectangle).
    static std::optional<AnimValue> Read(const Node& target, AnimatedProperty property);
    static void Write(Node& target, AnimatedProperty property, const AnimValue& value);

private:
    struct Entry {
        std::string path;
        AnimatedProperty property;
        AnimValue initial;
    };
    bool Has(const std::string& path, AnimatedProperty property) const;
    static Node* Resolve(Node* root, const std::string& path);

    std::vector<Entry> entries_;
};

}  // namespace engine
