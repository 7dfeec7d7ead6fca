/*
 * Reaches into the running scene for the automation commands: converts between world, canvas and
 * screen points, finds buttons and input fields by name, and tells whether a scroll view is still
 * moving. PressButton and TypeInto share one path, in which SearchRoots gathers the places to look
 * and FindNamed returns the first component the caller's test accepts. No state is kept between
 * calls, so a change of scene or camera counts from the next call on.
 */
#include "engine/automation/SceneQueries.h"

#include <deque>
#include "engine/automation/Automation.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"

namespace engine {
namespace {
// Breadth-first, active nodes only, the given roots in order.
template <class T, class Accept>
T* FindNamed(const std::vector<Node*>& roots, const std::string& name, Accept accept) {
    std::deque<Node*> queue(roots.begin(), roots.end());
    while (!queue.empty()) {
        Node* n = queue.front();
        queue.pop_front();
        // An inactive node is dropped with its whole subtree, as its children are never queued.
        // Null roots end here too.
        if (!n || !n->activeInHierarchy()) continue;
        // A name match without an accepted component does not end the search; a later node of the
        // same name can still win. Shallower nodes are met first, and at equal depth the earlier
        // root's.
        if (n->name() == name)
            if (auto* t = n->GetComponent<T>(); t && accept(t)) return t;
        for (int i = 0; i < n->childCount(); ++i) queue.push_back(n->child(i));
    }
    return nullptr;
}

std::vector<Node*> SearchRoots() {
    std::vector<Node*> roots = Automation::PressRoots();
    Engine& e = Engine::Current();
    if (Scene* s = e.scenes().active()) roots.push_back(s->root());
    roots.push_back(e.survivorsRoot());
    return roots;
}
}  // namespace

std::optional<Vec2> SceneQueries::WorldToScreen(Vec3 world) {
    Camera* cam = Camera::main();
    if (!cam) return std::nullopt;
    return cam->WorldToScreenPoint(world);
}

bool SceneQueries::ScrollMoving() {
    Scene* scene = Engine::Current().scenes().active();
    if (!scene) return false;
    // A hidden or disabled view does not count, or it could keep the runner's idle wait from
    // ending.
    for (ScrollRect* s : scene->root()->GetComponentsInChildren<ScrollRect>())
        if (s->isActiveAndEnabled() && s->moving()) return true;
    return false;
}

std::optional<Vec3> SceneQueries::ScreenToWorld(Vec2 screen) {
    Camera* cam = Camera::main();
    if (!cam) return std::nullopt;
    return cam->ScreenToWorldPoint(screen);
}

Vec2 SceneQueries::CanvasToScreen(Vec2 canvas) {
    return Canvas::CanvasToScreen(canvas);
}

bool SceneQueries::PressButton(const std::string& name, std::string* error) {
    Button* b = FindNamed<Button>(SearchRoots(), name,
                                  [](Button* b) { return b->isActiveAndEnabled() && b->IsInteractable(); });
    if (!b) {
        *error = "no active, interactable button named \"" + name + "\"";
        return false;
    }
    b->Press();
    return true;
}

bool SceneQueries::TypeInto(const std::string& field, const std::string& text, std::string* error) {
    InputField* f = FindNamed<InputField>(
        SearchRoots(), field, [](InputField* f) { return f->isActiveAndEnabled() && f->IsInteractable(); });
    if (!f) {
        *error = "no active input field named \"" + field + "\"";
        return false;
    }
    f->TypeAndEnd(text);
    return true;
}

}  // namespace engine
