/*
 * Shows the result of an ended run and leads to the next screen. OnStart reads the scores and rank
 * from the header, so it has to run before CloseAndReset resets the game. Both exits ask for the
 * next popup first, then reset the run and close this one.
 */
#include "game/popup/PopupGameOver.h"

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/ui/Text.h"
#include "game/data/AFTrackingEvents.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/HeaderManager.h"
#include "game/popup/PopupButtons.h"
#include "game/popup/PopupManager.h"
#include "game/popup/PopupRegistry.h"
#include "game/popup/ScoreTexts.h"
#include "game/ui/ExtensionMethod.h"
#include "game/ui/TransformUtils.h"

namespace Vexbrook {
namespace {
using KeshCore::TransformUtils;
}  // namespace

// The base class comes first because it provides the popup node under which the texts are looked
// up by name.
PopupGameOver::PopupGameOver(PopupManager* popupMng)
    : BasePopup(popupMng, PopupKey::GAME_OVER, "Popup/PopupGameOver"),
      gameMng(GameManager::Instance()),
      txtRank(TransformUtils::GetRecursive<engine::Text>(popup, "txtRank")),
      txtScore(TransformUtils::GetRecursive<engine::Text>(popup, "txtScore")),
      txtBestScore(TransformUtils::GetRecursive<engine::Text>(popup, "txtBestScore")),
      freeCoin(*this, RewardedPlacement::FreeCoinInGameOver,
               popup->AddComponent<engine::Component>()->hostToken()) {
    PopupButtons::Bind(*this, "btnReplay", [this] { OnReplay(); });
}

void PopupGameOver::OnStart() {
    const HeaderManager* header = gameMng->HeaderManager();
    KeshCore::ExtensionMethod::SetString(txtBestScore, ScoreTexts::BestText(header->BestScore()));
    ScoreTexts::CountUp(txtScore, header->Score());
    ChangeTextRank(header->RankText());
    freeCoin.Refresh();
    BasePopup::OnStart();
}

void PopupGameOver::ChangeTextRank(const std::string& text) {
    KeshCore::ExtensionMethod::SetString(txtRank, text);
}

void PopupGameOver::OnReplay() {
    // Set before the boost popup opens, so the coming run is already marked as a restart.
    gameMng->LevelWay = AFTrackingEvents::WAY_RESTART;
    popupMng->Open(PopupKey::BOOST_ITEMS);
    CloseAndReset();
}

void PopupGameOver::OnClose() {
    popupMng->Open(PopupKey::HOME);
    CloseAndReset();
}

void PopupGameOver::CloseAndReset() {
    // The status is changed before closing because PopupGameplayManager::AfterClosePopup turns
    // IS_PAUSING into IS_PLAYING, which would resume the finished run.
    gameMng->SetGameStatus(GameState::IS_NOT_PLAYING);
    gameMng->ResetGame();
    BasePopup::OnClose();
}

BRICKMOOR_REGISTER_POPUP(Gameplay, GAME_OVER, PopupGameOver);

}  // namespace Vexbrook
