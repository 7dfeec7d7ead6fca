/*
 * Derives one visual state from the interactable flags and three input flags, and fades the target
 * graphic to that state's colour. The pointer and selection handlers each set their flag and call
 * EvaluateAndTransition, which skips a state already shown. Update repeats the check, which also
 * catches a change in the groups, as no handler here reports one.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/SettingsReader.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {

Graphic* Selectable::targetGraphic() const {
    return targetLife_.expired() ? nullptr : target_;
}

void Selectable::setTargetGraphic(Graphic* graphic) {
    target_ = graphic;
    targetLife_ = graphic ? graphic->hostToken() : HostToken();
}

void Selectable::setInteractable(bool on) {
    if (on == interactable_) return;
    interactable_ = on;
    // interactable_ is already false, so whatever answers the deselection finds this widget
    // disabled.
    if (!on && EventSystem::current().currentSelectedGameObject() == node())
        EventSystem::current().SetSelectedGameObject(nullptr);
    EvaluateAndTransition(false);
}

bool Selectable::IsInteractable() const {
    return interactable_ && groups_.At(node()).interactable;
}

SelectionState Selectable::currentSelectionState() const {
    // The first match wins: a selected widget released under the pointer goes from Pressed to
    // Selected, not to Highlighted.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_) return SelectionState::Pressed;
    if (hasSelection_) return SelectionState::Selected;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::Select() {
    EventSystem::current().SetSelectedGameObject(node());
}

void Selectable::Awake() {
    // A graphic set before Awake takes precedence over the path.
    if (targetGraphic()) return;
    Node* holder = targetPath_.empty() ? node() : node()->Find(targetPath_);
    if (!holder) Log::Warningf("\"{}\": no node \"{}\" to tint", node()->name(), targetPath_);
    setTargetGraphic(holder ? holder->GetComponent<Graphic>() : nullptr);
}

void Selectable::OnEnable() {
    EvaluateAndTransition(true);
}

void Selectable::OnDisable() {
    pointerInside_ = pointerDown_ = hasSelection_ = false;
    // Makes the next evaluation show its state even if it equals shown_, which the direct call
    // below leaves unchanged.
    shownOnce_ = false;
    DoStateTransition(SelectionState::Normal, true);
}

void Selectable::Update() {
    EvaluateAndTransition(false);
}

void Selectable::EvaluateAndTransition(bool instant) {
    SelectionState state = currentSelectionState();
    if (shownOnce_ && state == shown_ && !instant) return;
    shown_ = state;
    shownOnce_ = true;
    DoStateTransition(state, instant);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    Graphic* g = targetGraphic();
    if (transition != Transition::ColorTint || !g) return;
    Color c = colors.ForState(state);
    float k = colors.colorMultiplier;
    // The multiplier scales alpha as well, so 0.5 also halves the opacity.
    g->CrossFadeColor({c.r * k, c.g * k, c.b * k, c.a * k}, instant ? 0.f : colors.fadeDuration);
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (IsInteractable()) Select();
    // Set even when not interactable, so a widget enabled while still held down shows as Pressed.
    pointerDown_ = true;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerUp(PointerEventData&) {
    pointerDown_ = false;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    EvaluateAndTransition(false);
}

void Selectable::OnSelect() {
    hasSelection_ = true;
    EvaluateAndTransition(false);
}

void Selectable::OnDeselect() {
    hasSelection_ = false;
    EvaluateAndTransition(false);
}

void Selectable::ConfigureSelectable(const SettingsReader& s) {
    // These reads only store values: new colours show at the next transition, and the target path
    // is looked up in Awake.
    s.Read("interactable", interactable_);
    s.ReadEnum("transition", transition, {{"none", Transition::None}, {"colorTint", Transition::ColorTint}});
    s.Read("normalColor", colors.normalColor);
    s.Read("highlightedColor", colors.highlightedColor);
    s.Read("pressedColor", colors.pressedColor);
    s.Read("selectedColor", colors.selectedColor);
    s.Read("disabledColor", colors.disabledColor);
    s.Read("colorMultiplier", colors.colorMultiplier);
    s.Read("fadeDuration", colors.fadeDuration);
    s.Read("target", targetPath_);
}

}  // namespace engine
