/*
 * Connects the tournament lobby to its popups. A maker registered during static initialisation
 * lets the lobby create this manager through ITournamentPopups, and the lobby's calls are then
 * passed on to the reward popup or the shop. Calls for a popup that was not made do nothing.
 */
#include "game/popup/PopupTournamentManager.h"

#include "game/popup/BasePopupShop.h"
#include "game/popup/PopupTournamentReward.h"

namespace Vexbrook {

namespace {
// The lobby builds its popups through the interface the tournament folder declares.
[[maybe_unused]] const bool registered = ITournamentPopups::SetMaker(
    [](engine::Component* mono, engine::Node* canvas) -> std::unique_ptr<ITournamentPopups> {
        return std::make_unique<PopupTournamentManager>(mono, canvas);
    });
}  // namespace

PopupTournamentManager::PopupTournamentManager(engine::Component* mono, engine::Node* canvas)
    : PopupManager(mono, canvas) {
    // Called from this constructor and not from the base's, where virtual calls would not yet
    // reach the overrides of this class.
    Build();
}

void PopupTournamentManager::AddPopups() {
    using K = PopupKey;
    AddRegistered(PopupScene::Tournament,
                  {K::SHOP, K::TOURNAMENT_PRIZE, K::TOURNAMENT_REWARD, K::GET_TICKET});
}

void PopupTournamentManager::ShowReward(const std::vector<AllRankData::RankData>& list, int position,
                                        const TournamentPrize& prize) {
    // OnOpen fills the popup and also opens it, so no separate Open call is needed.
    if (auto* reward = GetPopup<PopupTournamentReward>(PopupKey::TOURNAMENT_REWARD))
        reward->OnOpen(list, position, prize);
}

bool PopupTournamentManager::HasShop() const {
    return GetPopup<BasePopupShop>(PopupKey::SHOP) != nullptr;
}

void PopupTournamentManager::SetWatchAdsEnable(bool enable) {
    if (auto* shop = GetPopup<BasePopupShop>(PopupKey::SHOP)) shop->SetWatchAdsEnable(enable);
}

void PopupTournamentManager::ChangeTextCooldown(const std::string& text) {
    if (auto* shop = GetPopup<BasePopupShop>(PopupKey::SHOP)) shop->ChangeTextCooldown(text);
}

}  // namespace Vexbrook
