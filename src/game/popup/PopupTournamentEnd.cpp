/*
 * Shows the final score of a tournament game and loads the lobby scene when the player presses OK.
 * The score is read from the header on each start, so the popup keeps no copy of its own.
 */
#include "game/popup/PopupTournamentEnd.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/HeaderManager.h"
#include "game/popup/PopupButtons.h"
#include "game/popup/PopupManager.h"
#include "game/popup/PopupRegistry.h"
#include "game/tournament/TournamentManager.h"
#include "game/ui/ExtensionMethod.h"
#include "game/ui/TransformUtils.h"

namespace Vexbrook {

PopupTournamentEnd::PopupTournamentEnd(PopupManager* popupMng)
    : BasePopup(popupMng, PopupKey::TOURNAMENT_END, "Popup/PopupTournamentEnd"),
      gameMng(GameManager::Instance()),
      txtScore(KeshCore::TransformUtils::GetRecursive<engine::Text>(popup, "txtScore")) {
    if (!txtScore) engine::Log::Error("tournament end: no \"txtScore\"; the score is not shown");
    PopupButtons::Bind(*this, "btnOK", [this] { OnReturnTournamentScene(); });
}

void PopupTournamentEnd::OnStart() {
    // Either the game manager or its header may be absent; the score then reads 0. The text is set
    // before the base start runs.
    const HeaderManager* header = gameMng ? gameMng->HeaderManager() : nullptr;
    KeshCore::ExtensionMethod::SetString(txtScore, header ? header->Score() : 0);
    BasePopup::OnStart();
}

void PopupTournamentEnd::OnReturnTournamentScene() {
    engine::SceneManager& scenes = engine::Engine::Current().scenes();
    // Checked before loading because a build may not contain the lobby scene. In that case the
    // error is logged, no scene is loaded and the popup is left as it is.
    if (!scenes.IsRegistered(TournamentManager::SCENE_NAME))
        return engine::Log::Errorf("tournament end: this build has no \"{}\"", TournamentManager::SCENE_NAME);
    scenes.LoadScene(TournamentManager::SCENE_NAME);
}

BRICKMOOR_REGISTER_POPUP(Gameplay, TOURNAMENT_END, PopupTournamentEnd);

}  // namespace Vexbrook
