#include "engine/ui/UiRaycaster.h"

#include "engine/core/ComponentCast.h"

#include <algorithm>
#include <cstdint>
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"

namespace engine {
namespace {
// Every canvas of the live trees as of treeVersion, and those of them that took the last call's
// raycasts, top-most first.
struct CanvasIndex {
    uint64_t treeVersion = 0;
    std::vector<Canvas*> all;
    std::vector<Canvas*> topFirst;
};

// Depth-first, inactive subtrees left out.
void CollectCanvases(const Node& n, std::vector<Canvas*>& out) {
    if (!n.activeSelf()) return;
    for (auto& c : n.components())
        if (auto* canvas = ComponentCast<Canvas>(c.get())) out.push_back(canvas);
    for (int i = 0; i < n.childCount(); ++i) CollectCanvases(*n.child(i), out);
}
}  // namespace

const std::vector<Canvas*>& UiRaycaster::CanvasesTopFirst() {
    Engine& engine = Engine::Current();
    CanvasIndex& index = engine.Single<CanvasIndex>();
    if (index.treeVersion != engine.treeVersion()) {
        // In the scene renderer's order: the scene, then the survivors.
        index.all.clear();
        if (Scene* s = engine.scenes().active()) CollectCanvases(*s->root(), index.all);
        CollectCanvases(*engine.survivorsRoot(), index.all);
        index.treeVersion = engine.treeVersion();
    }
    // Later in the scene first among equal orders: each goes after those of its order or higher.
    std::vector<Canvas*>& top = index.topFirst;
    top.clear();
    for (auto it = index.all.rbegin(); it != index.all.rend(); ++it) {
        Canvas* c = *it;
        if (!c->isActiveAndEnabled() || !c->isSortingRoot()) continue;
        auto at = std::upper_bound(top.begin(), top.end(), c, [](const Canvas* a, const Canvas* b) {
            return a->sortingOrder() > b->sortingOrder();
        });
        top.insert(at, c);
    }
    return top;
}

Graphic* UiRaycaster::Raycast(Vec2 screen) {
    for (Canvas* c : CanvasesTopFirst()) {
        Node* parent = c->node()->parent();
        bool blocks = CanvasGroup::Inherited(parent).blocksRaycasts;
        Affine parentToWorld = parent ? parent->localToWorld() : Affine{};
        if (Graphic* g = RaycastNode(c->node(), parentToWorld, c->ScreenToWorld(screen), c, blocks)) return g;
    }
    return nullptr;
}

Graphic* UiRaycaster::RaycastNode(Node* n, const Affine& parentToWorld, Vec2 world, const Canvas* owner,
                                   bool blocks) {
    if (!n->activeSelf() || n->isDestroying()) return nullptr;
    if (n != owner->node()) {
        auto* nested = n->GetComponent<Canvas>();
        if (nested && nested->overrideSorting) return nullptr;  // takes its own raycasts
    }
    if (auto* group = n->GetComponent<CanvasGroup>()) blocks = group->Apply({1, true, blocks}).blocksRaycasts;
    const Affine toWorld = parentToWorld * n->localMatrix();
    const Vec2 local = toWorld.Inverse().Apply(world);
    auto* mask = n->GetComponent<RectMask>();
    if (mask && mask->isActiveAndEnabled() && !mask->ContainsLocal(local)) return nullptr;
    // Reverse drawing order: later children, then this node's own graphics.
    for (int i = n->childCount() - 1; i >= 0; --i)
        if (Graphic* g = RaycastNode(n->child(i), toWorld, world, owner, blocks)) return g;
    if (!blocks) return nullptr;
    const auto& comps = n->components();
    for (auto it = comps.rbegin(); it != comps.rend(); ++it) {
        auto* g = ComponentCast<Graphic>(it->get());
        if (g && g->raycastTarget && g->isActiveAndEnabled() && g->RaycastLocal(local)) return g;
    }
    return nullptr;
}

}  // namespace engine
