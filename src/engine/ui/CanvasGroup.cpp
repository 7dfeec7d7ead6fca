/*
 * Folds the groups on a node and its ancestors into one State. Inherited searches the tree on each
 * call, while Chain keeps the list of groups and only folds it again.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/render/SettingsReader.h"

namespace engine {

CanvasGroup::State CanvasGroup::Apply(State above) const {
    if (!enabled()) return above;
    if (ignoreParentGroups) return {alpha, interactable, blocksRaycasts};
    // Alphas multiply, so 0.5 under 0.5 gives 0.25, and a flag switched off above stays off.
    return {above.alpha * alpha, above.interactable && interactable, above.blocksRaycasts && blocksRaycasts};
}

CanvasGroup::State CanvasGroup::Inherited(const Node* node) {
    if (!node) return {};
    const CanvasGroup* group = node->GetComponent<CanvasGroup>();
    // Nothing above such a group counts, so the climb ends here; a disabled one does not end it.
    if (group && group->enabled() && group->ignoreParentGroups) return group->Apply({});
    const State above = Inherited(node->parent());
    return group ? group->Apply(above) : above;
}

CanvasGroup::State CanvasGroup::Chain::At(const Node* node) {
    const Engine* engine = Engine::TryCurrent();
    // Without an engine there is no tree version to show that the list is stale, so nothing is
    // cached.
    if (!engine) return Inherited(node);
    // The stored group pointers are followed only while all three match, since a changed tree may
    // have lost a group.
    if (node != node_ || engine != engine_ || engine->treeVersion() != treeVersion_) {
        groups_.clear();
        for (const Node* n = node; n; n = n->parent())
            if (const CanvasGroup* group = n->GetComponent<CanvasGroup>()) groups_.push_back(group);
        node_ = node;
        engine_ = engine;
        treeVersion_ = engine->treeVersion();
    }
    // From the top down: a group that ignores its parents starts afresh, a disabled one passes on.
    State state;
    for (auto it = groups_.rbegin(); it != groups_.rend(); ++it) state = (*it)->Apply(state);
    return state;
}

void CanvasGroup::Configure(const nlohmann::json& settings) {
    SettingsReader s(settings, "CanvasGroup");
    s.Read("alpha", alpha);
    s.Read("interactable", interactable);
    s.Read("blocksRaycasts", blocksRaycasts);
    s.Read("ignoreParentGroups", ignoreParentGroups);
}

BRICKMOOR_REGISTER_COMPONENT(CanvasGroup);

}  // namespace engine
