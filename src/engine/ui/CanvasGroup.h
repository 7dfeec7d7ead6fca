#pragma once
#include "engine/core/Component.h"
#include "engine/render/RenderContext.h"

namespace engine {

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

    Color color() const override { return {1, 1, 1, alpha}; }
    void setColor(Color c) override { alpha = c.a; }

    void Configure(const nlohmann::json& settings) override;
};

}  // namespace engine
