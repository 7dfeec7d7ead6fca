/*
 * Sets up the lobby's popups from the registry's Tournament entries.
 */
#include "game/popup/PopupTournamentManager.h"

namespace Vexbrook {

PopupTournamentManager::PopupTournamentManager(engine::Component* mono, engine::Node* canvas)
    : PopupManager(mono, canvas) {
    // Called here because a base constructor cannot reach this class's AddPopups.
    Build();
}

void PopupTournamentManager::AddPopups() {
    using K = PopupKey;
    AddRegistered(PopupScene::Tournament,
                  {K::SHOP, K::TOURNAMENT_PRIZE, K::TOURNAMENT_REWARD, K::GET_TICKET});
}

}  // namespace Vexbrook
