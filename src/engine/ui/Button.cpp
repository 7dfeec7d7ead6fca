/*
 * Routes pointer clicks and direct Press calls through the same check, so onClick fires only while
 * the button is active, enabled and interactable.
 */
#include "engine/ui/Button.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/render/SettingsReader.h"

namespace engine {

void Button::Press() {
    if (isActiveAndEnabled() && IsInteractable()) onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData&) {
    Press();
}

void Button::Configure(const nlohmann::json& settings) {
    ConfigureSelectable(SettingsReader(settings, "Button"));
}

BRICKMOOR_REGISTER_COMPONENT(Button);

}  // namespace engine
