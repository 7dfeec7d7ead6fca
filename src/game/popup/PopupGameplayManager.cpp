/*
 * Builds the playing scene's popups and links them to the run beneath. Gameplay code reaches them
 * through IGameplayPopups, whose maker is set during static initialisation. Opening a popup pauses
 * a running game and closing resumes it, with the game status as the only record of the pause. The
 * remaining methods pass news such as countdowns, rank and piggy-bank changes to the popups that
 * show it, and skip those this build lacks.
 */
#include "game/popup/PopupGameplayManager.h"

#include "engine/core/Log.h"
#include "game/gameplay/BoardManager.h"
#include "game/gameplay/GameManager.h"
#include "game/popup/BasePopupShop.h"
#include "game/popup/PopupGameOver.h"
#include "game/popup/PopupHome.h"
#include "game/popup/PopupPause.h"
#include "game/popup/PopupPiggyBank.h"

namespace Vexbrook {

namespace {
// The game manager builds the playing scene's popups through the interface gameplay declares.
[[maybe_unused]] const bool registered = IGameplayPopups::SetMaker(
    [](engine::Component* mono, engine::Node* canvas) -> std::unique_ptr<IGameplayPopups> {
        return std::make_unique<PopupGameplayManager>(mono, canvas);
    });
}  // namespace

PopupGameplayManager::PopupGameplayManager(engine::Component* mono, engine::Node* canvas)
    : PopupManager(mono, canvas), gameMng(GameManager::Instance()) {
    // Called here and not in the base constructor, where virtual calls would not yet reach this
    // class's AddPopups.
    Build();
}

void PopupGameplayManager::AddPopups() {
    using K = PopupKey;
    // A popup of this scene needs its key here as well as the registration line in its own file.
    // GET_TICKET is absent because it registers for the tournament scene.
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
    // Only IS_PLAYING becomes IS_PAUSING. A status of IS_NOT_PLAYING stays as it is, so closing a
    // popup such as home with no run behind it does not start one.
    if (gameMng->GameStatus() == GameState::IS_PLAYING) gameMng->SetGameStatus(GameState::IS_PAUSING);
    if (gameMng->BoardManager()) gameMng->BoardManager()->RemoveDragging();
}

void PopupGameplayManager::AfterClosePopup() {
    if (gameMng && gameMng->GameStatus() == GameState::IS_PAUSING)
        gameMng->SetGameStatus(GameState::IS_PLAYING);
}

bool PopupGameplayManager::OpenByName(const std::string& keyName, int value) {
    // An unknown name and a known key without a popup are treated alike: logged, and answered with
    // false. True means that OpenWithValue was called, not that the popup is on screen;
    // PopupEliminatedBlock, for one, may leave the opening to another popup.
    auto key = PopupKeyFromName(keyName);
    if (!key || !HasPopup(*key)) {
        engine::Log::Errorf("popups: cannot open {}: this build has no such popup", keyName);
        return false;
    }
    GetPopup(*key)->OpenWithValue(value);
    return true;
}

void PopupGameplayManager::ChangePiggyCoinBar() {
    if (auto* piggy = Built<PopupPiggyBank>(PopupKey::PIGGY_BANK)) piggy->ChangePiggyCoinBar();
}

void PopupGameplayManager::ChangePiggyTime(int64_t secondsLeft) {
    if (auto* piggy = Built<PopupPiggyBank>(PopupKey::PIGGY_BANK)) piggy->ChangeTextTime(secondsLeft);
}

void PopupGameplayManager::ResetPiggyBank() {
    if (auto* piggy = Built<PopupPiggyBank>(PopupKey::PIGGY_BANK)) piggy->ResetPiggyBank();
}

// True means that the free-coin cooldown is running, so the video buttons are to wait; false frees
// them.
void PopupGameplayManager::SetWatchAdsEnable(bool enable) {
    if (auto* shop = Built<BasePopupShop>(PopupKey::SHOP)) shop->SetWatchAdsEnable(enable);
    if (auto* home = Built<PopupHome>(PopupKey::HOME)) home->SetWatchAdsEnable(enable);
    if (auto* pause = Built<PopupPause>(PopupKey::PAUSE)) pause->SetWatchAdsEnable(enable);
    if (auto* gameOver = Built<PopupGameOver>(PopupKey::GAME_OVER)) gameOver->SetWatchAdsEnable(enable);
}

void PopupGameplayManager::ChangeTextCooldown(const std::string& text) {
    if (auto* shop = Built<BasePopupShop>(PopupKey::SHOP)) shop->ChangeTextCooldown(text);
    if (auto* home = Built<PopupHome>(PopupKey::HOME)) home->UpdateCooldown(text);
}

void PopupGameplayManager::ChangeTextRank(const std::string& text) {
    if (auto* gameOver = Built<PopupGameOver>(PopupKey::GAME_OVER)) gameOver->ChangeTextRank(text);
}

}  // namespace Vexbrook
