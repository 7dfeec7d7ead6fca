/*
 * Counts the final score up when the popup starts and, on leaving, ends the run and resets the
 * game. Replay and home both queue the next popup first and then go through OnClose, so they share
 * its reset.
 */
#include "game/popup/PopupNewRecord.h"

#include "engine/core/Node.h"
#include "engine/ui/Text.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/HeaderManager.h"
#include "game/popup/PopupButtons.h"
#include "game/popup/PopupManager.h"
#include "game/popup/PopupRegistry.h"
#include "game/popup/ScoreTexts.h"
#include "game/ui/TransformUtils.h"

namespace Vexbrook {

PopupNewRecord::PopupNewRecord(PopupManager* popupMng)
    : BasePopup(popupMng, PopupKey::NEW_RECORD, "Popup/PopupNewRecord"),
      gameMng(GameManager::Instance()),
      txtBestScore(KeshCore::TransformUtils::GetRecursive<engine::Text>(popup, "txtBestScore")) {
    PopupButtons::Bind(*this, "btnReplay", [this] { OnReplay(); });
    PopupButtons::Bind(*this, "btnHome", [this] { OnReturnHome(); });
    // The search starts above the holder, so it reaches nodes outside this popup; OnStop allows
    // for none being found.
    effectConfetti = engine::FindDescendant(popupMng->PopupHolder()->parent(), "EffectConfetti");
}

void PopupNewRecord::OnStart() {
    ScoreTexts::CountUp(txtBestScore, gameMng->HeaderManager()->Score());
    BasePopup::OnStart();
}

void PopupNewRecord::OnReplay() {
    // Queued while this popup is still the head, so the next one waits its turn and the backdrop
    // stays up between the two.
    popupMng->Open(PopupKey::BOOST_ITEMS);
    OnClose();
}

void PopupNewRecord::OnReturnHome() {
    popupMng->Open(PopupKey::HOME);
    OnClose();
}

void PopupNewRecord::OnClose() {
    gameMng->SetGameStatus(GameState::IS_NOT_PLAYING);
    gameMng->ResetGame();
    BasePopup::OnClose();
}

void PopupNewRecord::OnStop() {
    if (effectConfetti) effectConfetti->SetActive(false);
    BasePopup::OnStop();
}

BRICKMOOR_REGISTER_POPUP(Gameplay, NEW_RECORD, PopupNewRecord);

}  // namespace Vexbrook
