#pragma once
#include <string>
#include <vector>
#include "engine/core/Component.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UiKey.h"

namespace engine {

class InputField;

// Sends the pointer to the UI: one per engine context, Engine::Current().Single<EventSystem>().
//
// Once a frame, after the engine has read input, it raycasts the first touch against every
// live canvas and sends pointer enter/exit, down, up and click (released over the object that
// took the press, unless a drag took over), and begin drag / drag / end drag once the pointer
// has moved dragThreshold screen pixels from where it went down, to the nearest handler at or
// above the hit, as bubbling works in a canvas UI. It runs from the first canvas Update of the
// frame (or the first query, whichever comes first), so no engine hook is needed; a frame with
// no live canvas has nothing to hit. Input is only read, never consumed: the board reads the
// same touches.
//
// The backend hands typed text and keys over through TypeText and KeyPress (they go to the
// focused input field) and asks wantsTextInput() to know when to turn text input on.
class EventSystem {
public:
    static EventSystem& current();

    float dragThreshold = 10;

    // This frame's pointer work; runs once a frame however often it is called.
    void Process();
    // The first touch is over a UI graphic that takes raycasts.
    bool IsPointerOverUI();
    // The node of the top-most raycast target under a screen point, or nullptr.
    Node* RaycastScreen(Vec2 screen) const;

    Node* currentSelectedGameObject() const;
    // Deselects the old object and selects the new one (its select and deselect handlers hear it).
    void SetSelectedGameObject(Node* node);

    void TypeText(const std::string& utf8);
    void KeyPress(UiKey key);
    bool wantsTextInput() const { return focusedField() != nullptr; }
    // A wheel turned by delta steps (y: up positive) with the pointer at a screen point.
    void ScrollWheel(Vec2 screen, Vec2 delta);

private:
    // A node we sent something to, held with the life of one of its components so that a node
    // destroyed meanwhile is noticed rather than touched.
    struct Target {
        Component* component = nullptr;
        HostToken life;
        static Target Of(Component* c) { return c ? Target{c, c->hostToken()} : Target{}; }
        bool alive() const { return component && !life.expired(); }
        Node* node() const { return alive() ? component->node() : nullptr; }
    };

    template <class H>
    static Component* FindHandler(Node* from);
    template <class H, class F>
    bool Execute(const Target& target, F&& call);

    void Press(Node* over);
    void Release(Node* over, bool canceled);
    void Drag();
    void UpdateHover(Node* over);
    void RefreshData();
    InputField* focusedField() const;

    PointerEventData data_;
    int processedFrame_ = -1;
    Target hit_, enter_, press_, rawPress_, drag_, selected_;
    std::vector<Target> hovered_;
};

}  // namespace engine
