/*
 * Builds the popups of the gameplay scene and ties the popup queue to the state of the run. The
 * base class calls BeforeOpenPopup when a key enters an empty queue and AfterClosePopup when the
 * queue has drained, so a chain of popups pauses and resumes the run once. OpenByName is a
 * separate way in, which turns text into a key and leaves the opening to the popup.
 */
#include "game/popup/PopupGameplayManager.h"

#include "engine/core/Log.h"
#include "game/gameplay/BoardManager.h"
#include "game/gameplay/GameManager.h"

namespace Vexbrook {

PopupGameplayManager::PopupGameplayManager(engine::Component* mono, engine::Node* canvas)
    : PopupManager(mono, canvas), gameMng(GameManager::Instance()) {
    // Called here because the base constructor could not reach this class's AddPopups through a
    // virtual call.
    Build();
}

void PopupGameplayManager::AddPopups() {
    using K = PopupKey;
    AddRegistered(PopupScene::Gameplay, {K::HOME,
                                         K::DAILY_QUEST,
                                         K::DAILY_REWARD,
                                         K::RANKING,
                                         K::SETTING,
                                         K::RATE,
                                         K::SHOP,
                                         K::NOTICE,
                                         K::BOOST_ITEMS,
                                         K::BLOCK_MARK,
                                         K::ELIMINATED_BLOCK,
                                         K::DOUBLE_BLOCK,
                                         K::PIGGY_BANK,
                                         K::REVIVE,
                                         K::GAME_OVER,
                                         K::NEW_RECORD,
                                         K::ACHIEVEMENT,
                                         K::BACKGROUND,
                                         K::BLOCKS_COLLECTION,
                                         K::PAUSE,
                                         K::TOURNAMENT_END});
}

void PopupGameplayManager::BeforeOpenPopup() {
    if (!gameMng) return;
    if (gameMng->GameStatus() == GameState::IS_PLAYING) gameMng->SetGameStatus(GameState::IS_PAUSING);
    // A block still being dragged is let go, whatever the status of the run.
    if (gameMng->BoardManager()) gameMng->BoardManager()->RemoveDragging();
}

void PopupGameplayManager::AfterClosePopup() {
    // A status that changed while popups were up, such as IS_NOT_PLAYING after a game over, is
    // left alone.
    if (gameMng && gameMng->GameStatus() == GameState::IS_PAUSING)
        gameMng->SetGameStatus(GameState::IS_PLAYING);
}

bool PopupGameplayManager::OpenByName(const std::string& keyName, int value) {
    auto key = PopupKeyFromName(keyName);
    // "NONE" does convert to a key, so a successful conversion alone does not prove there is a
    // popup.
    if (!key || !HasPopup(*key)) {
        engine::Log::Errorf("popups: cannot open {}: this build has no such popup", keyName);
        return false;
    }
    GetPopup(*key)->OpenWithValue(value);
    return true;
}

}  // namespace Vexbrook
