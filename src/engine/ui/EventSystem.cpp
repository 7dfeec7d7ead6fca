/*
 * Turns the first touch of a frame into calls on UI components. Process raycasts the touch and
 * stores the result in hit_, then passes it to UpdateHover and to Press, Drag or Release according
 * to the phase. Press chooses press_ and drag_, which later frames of the same touch use until
 * Release empties them. Handlers share data_, and Execute rebuilds its node fields before a call.
 * Selection is kept apart in selected_ and decides where typed text and keys go.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiRaycaster.h"

namespace engine {

EventSystem& EventSystem::current() {
    return Engine::Current().Single<EventSystem>();
}

template <class H>
Component* EventSystem::FindHandler(Node* from) {
    // The component returned mainly identifies its node, since Execute then calls the node's other
    // handlers of that kind too. A disabled handler does not stop the search, so an enabled one
    // higher up can take the event.
    for (Node* n = from; n; n = n->parent())
        for (auto& c : n->components())
            if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) return c.get();
    return nullptr;
}

template <class H, class F>
bool EventSystem::Execute(const Target& target, F&& call) {
    Node* n = target.node();
    if (!n) return false;
    // Gathered first: a handler may add components to the node.
    std::vector<Target> handlers;
    for (auto& c : n->components())
        if (dynamic_cast<H*>(c.get())) handlers.push_back(Target::Of(c.get()));
    bool any = false;
    for (auto& h : handlers) {
        // An earlier handler in this loop may have destroyed or disabled this one.
        if (!h.alive() || !h.component->isActiveAndEnabled()) continue;
        RefreshData();
        call(*dynamic_cast<H*>(h.component));
        any = true;
    }
    return any;
}

// Target::node() gives nullptr once its component is gone, so handlers read null here rather than
// a stale pointer.
void EventSystem::RefreshData() {
    data_.pointerCurrentRaycast = hit_.node();
    data_.pointerEnter = enter_.node();
    data_.pointerPress = press_.node();
    data_.rawPointerPress = rawPress_.node();
    data_.pointerDrag = drag_.node();
}

void EventSystem::Process() {
    Engine& engine = Engine::Current();
    if (engine.time().frameCount == processedFrame_) return;
    // Stamped before any handler runs: one that calls IsPointerOverUI comes back into Process and
    // must return at once.
    processedFrame_ = engine.time().frameCount;
    Input& input = engine.input();
    if (input.touchCount() == 0) {
        hit_ = {};
        UpdateHover(nullptr);
        return;
    }
    Touch touch = input.GetTouch(0);
    data_.position = touch.position;
    data_.delta = touch.deltaPosition;
    hit_ = Target::Of(UiRaycaster::Raycast(touch.position));
    bool released = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
    if (touch.phase == TouchPhase::Began) {
        // Hover comes first, so enter handlers hear the touch before down handlers do.
        UpdateHover(hit_.node());
        Press(hit_.node());
    }
    if (released) {
        Release(hit_.node(), touch.phase == TouchPhase::Canceled);
        // A lifted finger hovers over nothing, but hit_ stays set, so IsPointerOverUI still
        // answers for this touch until the next frame's work.
        UpdateHover(nullptr);
        return;
    }
    UpdateHover(hit_.node());
    Drag();
}

void EventSystem::Press(Node* over) {
    data_.eligibleForClick = true;
    // Process goes on to Drag in the same frame, and a zero delta makes Drag return at once.
    data_.delta = {};
    data_.dragging = false;
    // Set before the potential-drag handlers run, so one of them can clear it to have the drag
    // begin at the first movement.
    data_.useDragThreshold = true;
    data_.pressPosition = data_.position;
    // Pressing anything but the selected object (or nothing) takes the selection away.
    Component* selectable = FindHandler<ISelectHandler>(over);
    if (selected_.node() != (selectable ? selectable->node() : nullptr)) SetSelectedGameObject(nullptr);
    Component* down = FindHandler<IPointerDownHandler>(over);
    // An object that listens for clicks alone must still hold the press, because Release compares
    // press_ with the click handler's node.
    press_ = Target::Of(down ? down : FindHandler<IPointerClickHandler>(over));
    rawPress_ = hit_;
    if (down) Execute<IPointerDownHandler>(press_, [this](auto& h) { h.OnPointerDown(data_); });
    // Searched apart from the press: a child can take the press while its parent takes the drag.
    drag_ = Target::Of(FindHandler<IDragHandler>(over));
    Execute<IInitializePotentialDragHandler>(drag_, [this](auto& h) { h.OnInitializePotentialDrag(data_); });
}

void EventSystem::Drag() {
    if (!drag_.alive() || data_.delta == Vec2{}) return;
    if (!data_.dragging) {
        // With a threshold of 10, a move from (100, 100) to (106, 108) covers exactly 10 and
        // starts the drag.
        bool far = Vec2::Distance(data_.pressPosition, data_.position) >= dragThreshold;
        if (data_.useDragThreshold && !far) return;
        Execute<IBeginDragHandler>(drag_, [this](auto& h) { h.OnBeginDrag(data_); });
        // Set after the call, so OnBeginDrag still sees dragging as false.
        data_.dragging = true;
    }
    // The drag takes over: whatever took the press lets go and will not be clicked.
    if (press_.node() != drag_.node()) {
        // On later moves press_ is already empty and this sends nothing. When one node holds both
        // press and drag, the block is skipped and the release can still click.
        Execute<IPointerUpHandler>(press_, [this](auto& h) { h.OnPointerUp(data_); });
        data_.eligibleForClick = false;
        press_ = rawPress_ = {};
    }
    Execute<IDragHandler>(drag_, [this](auto& h) { h.OnDrag(data_); });
}

void EventSystem::Release(Node* over, bool canceled) {
    // The node that took the press hears the up even if the finger has moved off it.
    Execute<IPointerUpHandler>(press_, [this](auto& h) { h.OnPointerUp(data_); });
    Component* click = FindHandler<IPointerClickHandler>(over);
    // Pressing one button and releasing on another gives no click. Releasing on a child of the
    // pressed node does, as the search climbs from the child to it.
    bool clicked = !canceled && data_.eligibleForClick && click && press_.node() == click->node();
    if (clicked) Execute<IPointerClickHandler>(press_, [this](auto& h) { h.OnPointerClick(data_); });
    data_.eligibleForClick = false;
    press_ = rawPress_ = {};
    // OnEndDrag sees dragging still true and pointerDrag set, but pointerPress already null.
    if (data_.dragging) Execute<IEndDragHandler>(drag_, [this](auto& h) { h.OnEndDrag(data_); });
    drag_ = {};
    data_.dragging = false;
}

// Collects listeners from the hit node and its ancestors, not just the nearest, so moving between
// two children of a panel sends the panel neither exit nor enter. Exits go out before enters.
void EventSystem::UpdateHover(Node* over) {
    std::vector<Target> now;
    for (Node* n = over; n; n = n->parent())
        for (auto& c : n->components()) {
            bool hears =
                dynamic_cast<IPointerEnterHandler*>(c.get()) || dynamic_cast<IPointerExitHandler*>(c.get());
            if (hears && c->isActiveAndEnabled()) now.push_back(Target::Of(c.get()));
        }
    // The address alone is not enough, since a new component can be allocated where a destroyed
    // one was.
    auto holds = [](const std::vector<Target>& list, const Target& t) {
        return std::any_of(list.begin(), list.end(),
                           [&](const Target& x) { return x.alive() && x.component == t.component; });
    };
    std::vector<Target> before;
    before.swap(hovered_);
    hovered_ = now;
    enter_ = Target::Of(over ? hit_.component : nullptr);
    for (auto& t : before) {
        auto* h = dynamic_cast<IPointerExitHandler*>(t.component);
        if (t.alive() && h && !holds(now, t) && t.component->isActiveAndEnabled()) {
            RefreshData();
            h->OnPointerExit(data_);
        }
    }
    for (auto& t : now) {
        auto* h = dynamic_cast<IPointerEnterHandler*>(t.component);
        if (t.alive() && h && !holds(before, t)) {
            RefreshData();
            h->OnPointerEnter(data_);
        }
    }
}

bool EventSystem::IsPointerOverUI() {
    // Brings hit_ up to date when the question comes before this frame's pointer work.
    Process();
    return Engine::Current().input().touchCount() > 0 && hit_.alive();
}

Node* EventSystem::RaycastScreen(Vec2 screen) const {
    Graphic* g = UiRaycaster::Raycast(screen);
    return g ? g->node() : nullptr;
}

Node* EventSystem::currentSelectedGameObject() const {
    return selected_.node();
}

void EventSystem::SetSelectedGameObject(Node* node) {
    if (node == selected_.node()) return;
    Target old = selected_;
    // The first component serves just to track the node's life, so a node without components
    // cannot be selected. selected_ changes before the handlers run, and OnDeselect therefore
    // already sees the new selection.
    selected_ = node && !node->components().empty() ? Target::Of(node->components().front().get()) : Target{};
    Execute<IDeselectHandler>(old, [](auto& h) { h.OnDeselect(); });
    Execute<ISelectHandler>(selected_, [](auto& h) { h.OnSelect(); });
}

InputField* EventSystem::focusedField() const {
    Node* n = selected_.node();
    auto* field = n ? n->GetComponent<InputField>() : nullptr;
    // Being selected is not enough: without focus or when disabled, the field gets no text and the
    // input is dropped.
    return field && field->isFocused() && field->isActiveAndEnabled() ? field : nullptr;
}

void EventSystem::TypeText(const std::string& utf8) {
    if (InputField* f = focusedField()) f->TypeText(utf8);
}

void EventSystem::KeyPress(UiKey key) {
    if (InputField* f = focusedField()) f->KeyPress(key);
}

void EventSystem::ScrollWheel(Vec2 screen, Vec2 delta) {
    // Uses its own raycast instead of hit_, so the wheel works with no touch down.
    Target target = Target::Of(FindHandler<IScrollHandler>(RaycastScreen(screen)));
    data_.scrollDelta = delta;
    Execute<IScrollHandler>(target, [this](auto& h) { h.OnScroll(data_); });
    // Reset so that later pointer events do not carry an old scroll.
    data_.scrollDelta = {};
}

}  // namespace engine
