#pragma once
#include <cstdint>
#include <vector>
#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/render/RenderContext.h"

namespace engine {

class Engine;

// Fades, locks or hides from the pointer a whole subtree: its alpha multiplies every widget
// drawn below it, interactable=false makes the selectables below ignore input, and
// blocksRaycasts=false lets the pointer pass through. Groups multiply down the hierarchy unless
// one ignores its parent groups. As a Tintable its colour is (1, 1, 1, alpha), so animators and
// tweens fade it like any graphic.
class CanvasGroup : public Component, public Tintable {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // What the groups from the top down to some node allow.
    struct State {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    // The state below this group given the state above it (a disabled group changes nothing).
    State Apply(State above) const;
    // The state at a node: every enabled group on it and above it.
    static State Inherited(const Node* node);

    // Inherited for a node asked about every frame: the groups on it and above it are looked for
    // again only once the tree has changed (a node moved or (de)activated, a component added or
    // removed), while their settings and enabled flags are read on every call.
    class Chain {
    public:
        State At(const Node* node);

    private:
        std::vector<const CanvasGroup*> groups_;  // the nearest first, enabled or not
        const Node* node_ = nullptr;
        const Engine* engine_ = nullptr;
        uint64_t treeVersion_ = 0;
    };

    Color color() const override { return {1, 1, 1, alpha}; }
    void setColor(Color c) override { alpha = c.a; }

    void Configure(const nlohmann::json& settings) override;
};

}  // namespace engine
