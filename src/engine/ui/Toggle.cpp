/*
 * Keeps an on/off value and enables or disables a graphic to match it; clicks and setIsOn notify
 * listeners only on a real change.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/render/SettingsReader.h"

namespace engine {

Graphic* Toggle::graphic() const {
    // The token guards the raw pointer, which is not used once the graphic's host has gone.
    return graphicLife_.expired() ? nullptr : graphic_;
}

void Toggle::Awake() {
    Selectable::Awake();
    Node* holder = node()->Find(graphicPath_);
    graphic_ = holder ? holder->GetComponent<Graphic>() : nullptr;
    graphicLife_ = graphic_ ? graphic_->hostToken() : HostToken();
    ShowGraphic();
}

void Toggle::setIsOn(bool on) {
    if (on == isOn_) return;
    SetIsOnWithoutNotify(on);
    // Value and graphic are already updated when listeners run.
    onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic()) g->setEnabled(isOn_);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (isActiveAndEnabled() && IsInteractable()) setIsOn(!isOn_);
}

// Only stores the values; Awake finds the graphic and shows the starting state without notifying.
void Toggle::Configure(const nlohmann::json& settings) {
    SettingsReader s(settings, "Toggle");
    ConfigureSelectable(s);
    s.Read("isOn", isOn_);
    s.Read("graphic", graphicPath_);
}

BRICKMOOR_REGISTER_COMPONENT(Toggle);

}  // namespace engine
