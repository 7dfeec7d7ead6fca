/*
 * Finds a popup's button by name and wraps its action in a check that the popup is the one shown.
 */
#include "game/popup/PopupButtons.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "game/popup/BasePopup.h"
#include "game/popup/PopupManager.h"
#include "game/ui/ExtensionMethod.h"
#include "game/ui/TransformUtils.h"

namespace Vexbrook {

engine::Button* PopupButtons::Bind(BasePopup& popup, const char* name, std::function<void()> action) {
    auto* button = KeshCore::TransformUtils::GetRecursive<engine::Button>(popup.Popup(), name);
    if (!button) {
        engine::Log::Errorf("popup {}: no button \"{}\"", PopupKeyName(popup.Key()), name);
        return nullptr;
    }
    // The popup is held by reference, so it must outlive the button's action.
    KeshCore::ExtensionMethod::SetAction(button, [&popup, action = std::move(action)] {
        // Checked at each tap, not when binding, since the shown popup changes in between.
        if (IsShown(popup)) action();
    });
    return button;
}

bool PopupButtons::IsShown(const BasePopup& popup) {
    return popup.Manager()->ShownKey() == popup.Key();
}

}  // namespace Vexbrook
