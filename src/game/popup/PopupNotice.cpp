/*
 * Puts the choice over a saved run to the player: continuing runs the callback handed to OnOpen,
 * while replaying resets the game data and moves on to the boost items popup. OnOpen is the way
 * in, because opening by key alone leaves the callback of the previous showing in place, or none.
 */
#include "game/popup/PopupNotice.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/data/AFTrackingEvents.h"
#include "game/gameplay/GameManager.h"
#include "game/popup/PopupManager.h"
#include "game/popup/PopupRegistry.h"
#include "game/popup/RunStartEvent.h"
#include "game/ui/ExtensionMethod.h"
#include "game/ui/TransformUtils.h"

namespace Vexbrook {
namespace {
using KeshCore::ExtensionMethod;
using KeshCore::TransformUtils;
}  // namespace

PopupNotice::PopupNotice(PopupManager* popupMng)
    : BasePopup(popupMng, PopupKey::NOTICE, "Popup/PopupNotice"), gameMng(GameManager::Instance()) {
    ExtensionMethod::SetAction(TransformUtils::GetRecursive<engine::Button>(popup, "btnContinue"),
                               [this] { OnContinue(); });
    ExtensionMethod::SetAction(TransformUtils::GetRecursive<engine::Button>(popup, "btnReplay"),
                               [this] { OnReplay(); });
}

void PopupNotice::OnOpen(std::function<void()> action) {
    actionContinue = std::move(action);
    popupMng->Open(key);
}

void PopupNotice::OnContinue() {
    // Its buttons work through the closing animation: one answer per showing.
    if (popupMng->ShownKey() != key) return;
    BasePopup::OnClose();
    // The close above has already been asked for, so without an action the popup still goes away
    // and no start event is sent.
    if (!actionContinue) {
        engine::Log::Error("notice: no saved run to continue was given");
        return;
    }
    actionContinue();
    if (gameMng) RunStartEvent::Send(*gameMng, AFTrackingEvents::WAY_CONTINUE_RUN);
}

void PopupNotice::OnReplay() {
    if (popupMng->ShownKey() != key || !gameMng) return;
    gameMng->ResetGameData();
    // Queued before the close, so it is waiting when this popup leaves and the backdrop stays up
    // between them.
    popupMng->Open(PopupKey::BOOST_ITEMS);
    BasePopup::OnClose();
    gameMng->LevelWay = AFTrackingEvents::WAY_RESTART;
}

BRICKMOOR_REGISTER_POPUP(Gameplay, NOTICE, PopupNotice);

}  // namespace Vexbrook
