/*
 * Declares the popup manager of the tournament lobby, which is both a PopupManager and the
 * ITournamentPopups the lobby calls.
 */
#pragma once
#include "game/popup/PopupManager.h"
#include "game/tournament/ITournamentPopups.h"

namespace Vexbrook {

// The tournament lobby's popups; they never touch a run's state.
class PopupTournamentManager final : public PopupManager, public ITournamentPopups {
public:
    PopupTournamentManager(engine::Component* mono, engine::Node* canvas);

    // The qualified name picks the base implementation; a plain Open(key) would call this override
    // again.
    void Open(PopupKey key) override { PopupManager::Open(key); }
    void ShowReward(const std::vector<AllRankData::RankData>& list, int position,
                    const TournamentPrize& prize) override;
    bool HasShop() const override;
    void SetWatchAdsEnable(bool enable) override;
    void ChangeTextCooldown(const std::string& text) override;

protected:
    void AddPopups() override;
    void BeforeOpenPopup() override {}
    void AfterClosePopup() override {}
};

}  // namespace Vexbrook
