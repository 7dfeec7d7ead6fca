#pragma once
#include <string>
#include <vector>
#include "game/core/AllRankData.h"
#include "game/data/TournamentPrize.h"
#include "game/popup/BasePopup.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace Vexbrook {

class TournamentManager;

// The previous tournament's top three and the player's rank and prize, which the lobby has
// already added to the balances; claiming lets the lobby's counters run up to them.
class PopupTournamentReward final : public BasePopup {
public:
    explicit PopupTournamentReward(PopupManager* popupMng);
    std::string GetPopupPath() const override { return "Popup/PopupTournamentReward"; }

    // listDatas: the previous ranking's first entries, best first.
    void OnOpen(const std::vector<AllRankData::RankData>& listDatas, int position,
                const TournamentPrize& prize);
    void OnClaim();

private:
    struct Place {
        engine::Node* obj = nullptr;
        engine::Text* txtName = nullptr;
    };
    Place FindPlace(const char* name) const;

    TournamentManager* tourMng;
    Place places[3];
    engine::Text* txtPosition = nullptr;
    engine::Text* txtCoin = nullptr;
    engine::Text* txtTrophy = nullptr;
};

}  // namespace Vexbrook
