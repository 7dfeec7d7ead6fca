/*
 * Builds a popup's node from its template and passes opening and closing between the manager and
 * that node. The close button asks the manager to close, while the manager's hooks switch the node
 * on and off.
 */
#include "game/popup/BasePopup.h"

#include "engine/assets/Templates.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "game/popup/PopupManager.h"
#include "game/ui/ExtensionMethod.h"
#include "game/ui/TransformUtils.h"

namespace Vexbrook {
namespace {
// Stands in when there is no close button: calling an empty std::function would throw.
const std::function<void(bool)> kNothing = [](bool) {};
}  // namespace

BasePopup::BasePopup(PopupManager* popupMng, PopupKey key, const std::string& path)
    : popupMng(popupMng), key(key), actionActiveBtnClose(kNothing) {
    popup = engine::Templates::Instantiate(path, popupMng->Container());
    if (!popup) {
        engine::Log::Errorf("popup {}: template \"{}\" did not load; it shows an empty stand-in",
                            PopupKeyName(key), path);
        // An empty node replaces the failed template, so the lookups below and the hooks still
        // have a node to work on.
        popup = popupMng->Container()->CreateChild(std::string(PopupKeyName(key)));
    }
    btnClose = KeshCore::TransformUtils::GetRecursive<engine::Button>(popup, "btnClose");
    if (btnClose) {
        KeshCore::ExtensionMethod::SetAction(btnClose, [this] { OnClose(); });
        actionActiveBtnClose = [this](bool enabled) { btnClose->setInteractable(enabled); };
    }
    popup->SetActive(false);
}

void BasePopup::OnClose() {
    popupMng->Close();
}

void BasePopup::OnStart() {
    popup->SetActive(true);
}

void BasePopup::OnStop() {
    popup->SetActive(false);
}

void BasePopup::OpenWithValue(int /*value*/) {
    // The base drops the value; a popup that needs it must override this.
    popupMng->Open(key);
}

}  // namespace Vexbrook
