#include "engine/ui/CanvasGroup.h"

#include <vector>
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/render/SettingsReader.h"

namespace engine {

CanvasGroup::State CanvasGroup::Apply(State above) const {
    if (!enabled()) return above;
    if (ignoreParentGroups) return {alpha, interactable, blocksRaycasts};
    return {above.alpha * alpha, above.interactable && interactable, above.blocksRaycasts && blocksRaycasts};
}

CanvasGroup::State CanvasGroup::Inherited(const Node* node) {
    std::vector<const CanvasGroup*> groups;
    for (const Node* n = node; n; n = n->parent()) {
        auto* g = n->GetComponent<CanvasGroup>();
        if (!g || !g->enabled()) continue;
        groups.push_back(g);
        if (g->ignoreParentGroups) break;
    }
    State state;
    for (auto it = groups.rbegin(); it != groups.rend(); ++it) state = (*it)->Apply(state);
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
