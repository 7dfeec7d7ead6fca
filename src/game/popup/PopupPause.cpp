#include "game/popup/PopupPause.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "game/data/DataManager.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/HeaderManager.h"
#include "game/popup/PopupButtons.h"
#include "game/popup/PopupManager.h"
#include "game/popup/PopupRegistry.h"

namespace Vexbrook {
namespace {
DataManager& Data() {
    return DataManager::Instance();
}
}  // namespace

PopupPause::PopupPause(PopupManager* popupMng)
    : BasePopup(popupMng, PopupKey::PAUSE, "Popup/PopupPause"),
      gameMng(GameManager::Instance()),
      freeCoin(*this, RewardedPlacement::FreeCoinInPause,
               popup->AddComponent<engine::Component>()->hostToken()) {
    PopupButtons::Bind(*this, "btnContinue", [this] { BasePopup::OnClose(); });
    PopupButtons::Bind(*this, "btnRestart", [this] { OnRestart(); });
    PopupButtons::Bind(*this, "btnHome", [this] { OnReturnHome(); });
}

void PopupPause::OnStart() {
    freeCoin.Refresh();
    BasePopup::OnStart();
}

void PopupPause::CountTournamentGame() {
    Data().AddTournamentScore(gameMng->HeaderManager()->Score());
}

void PopupPause::OnRestart() {
    if (Data().GameMode() == GameMode::TOURNAMENT) {
        CountTournamentGame();
        engine::Engine::Current().scenes().LoadScene(TOURNAMENT_SCENE);
        return;
    }
    if (Data().IsTutorialDone()) {
        gameMng->ResetGame();
        popupMng->Open(PopupKey::BOOST_ITEMS);
    } else {
        // Paused rather than stopped, as the home screen does: once this popup has closed the
        // tutorial board plays, where a stopped state would leave it frozen.
        gameMng->SetGameStatus(GameState::IS_PAUSING);
        gameMng->StartTutorial();  // a reset, then the tutorial's board
    }
    BasePopup::OnClose();
}

void PopupPause::OnReturnHome() {
    if (Data().GameMode() == GameMode::TOURNAMENT) {
        CountTournamentGame();
        gameMng->HeaderManager()->ChangePanelHeaderNormal();
    }
    Data().SetGameMode(GameMode::CLASSIC);
    gameMng->SetGameStatus(GameState::IS_NOT_PLAYING);
    // The stored run stays, so that home offers to continue it.
    gameMng->ClearGame();
    popupMng->Open(PopupKey::HOME);
    BasePopup::OnClose();
}

BRICKMOOR_REGISTER_POPUP(Gameplay, PAUSE, PopupPause);

}  // namespace Vexbrook
