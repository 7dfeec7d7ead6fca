#include "engine/ui/UiRaycaster.h"

#include <algorithm>
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"

namespace engine {

std::vector<Canvas*> UiRaycaster::CanvasesTopFirst() {
    Engine& engine = Engine::Current();
    // Collected in the scene renderer's order: the scene, then the survivors, depth-first.
    std::vector<Canvas*> all;
    if (Scene* s = engine.scenes().active()) all = s->root()->GetComponentsInChildren<Canvas>();
    for (Canvas* c : engine.survivorsRoot()->GetComponentsInChildren<Canvas>()) all.push_back(c);
    std::erase_if(all, [](Canvas* c) { return !c->isActiveAndEnabled() || !c->isSortingRoot(); });
    std::stable_sort(all.begin(), all.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
    std::reverse(all.begin(), all.end());
    return all;
}

Graphic* UiRaycaster::Raycast(Vec2 screen) {
    for (Canvas* c : CanvasesTopFirst()) {
        bool blocks = CanvasGroup::Inherited(c->node()->parent()).blocksRaycasts;
        if (Graphic* g = RaycastNode(c->node(), c->ScreenToWorld(screen), c, blocks)) return g;
    }
    return nullptr;
}

Graphic* UiRaycaster::RaycastNode(Node* n, Vec2 world, const Canvas* owner, bool blocks) {
    if (!n->activeSelf() || n->isDestroying()) return nullptr;
    if (n != owner->node()) {
        auto* nested = n->GetComponent<Canvas>();
        if (nested && nested->overrideSorting) return nullptr;  // takes its own raycasts
    }
    if (auto* group = n->GetComponent<CanvasGroup>()) blocks = group->Apply({1, true, blocks}).blocksRaycasts;
    auto* mask = n->GetComponent<RectMask>();
    if (mask && mask->isActiveAndEnabled() && !mask->Contains(world)) return nullptr;
    // Reverse drawing order: later children, then this node's own graphics.
    for (int i = n->childCount() - 1; i >= 0; --i)
        if (Graphic* g = RaycastNode(n->child(i), world, owner, blocks)) return g;
    if (!blocks) return nullptr;
    const auto& comps = n->components();
    for (auto it = comps.rbegin(); it != comps.rend(); ++it) {
        auto* g = dynamic_cast<Graphic*>(it->get());
        if (g && g->raycastTarget && g->isActiveAndEnabled() && g->Raycast(world)) return g;
    }
    return nullptr;
}

}  // namespace engine
