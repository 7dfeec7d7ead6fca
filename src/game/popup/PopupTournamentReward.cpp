/*
 * Presents the result of a finished tournament: up to three top players, then the player's own
 * rank, coins and trophies. OnOpen is the entry point, filling every text before it asks the
 * manager to show the popup. Claiming grants nothing itself; it starts the lobby's two counters
 * and closes.
 */
#include "game/popup/PopupTournamentReward.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Text.h"
#include "game/data/CommonUtils.h"
#include "game/popup/PopupButtons.h"
#include "game/popup/PopupManager.h"
#include "game/popup/PopupRegistry.h"
#include "game/tournament/TournamentManager.h"
#include "game/ui/ExtensionMethod.h"
#include "game/ui/TransformUtils.h"

namespace Vexbrook {
namespace {
using KeshCore::ExtensionMethod;
using KeshCore::TransformUtils;

// A null parent is accepted and counts as a missing text, so callers can pass on a failed lookup.
engine::Text* TextOf(engine::Node* under, const char* name) {
    auto* text = under ? TransformUtils::GetRecursive<engine::Text>(under, name) : nullptr;
    if (!text) engine::Log::Errorf("tournament reward: no text \"{}\"; it stays empty", name);
    return text;
}
}  // namespace

// The places are found in the initialiser list, which is possible because FindPlace uses only
// popup, a member of the already constructed base.
PopupTournamentReward::PopupTournamentReward(PopupManager* popupMng)
    : BasePopup(popupMng, PopupKey::TOURNAMENT_REWARD, "Popup/PopupTournamentReward"),
      tourMng(TournamentManager::Instance()),
      places{FindPlace("1stRank"), FindPlace("2ndRank"), FindPlace("3rdRank")} {
    engine::Node* myRank = TransformUtils::GetTransformRecursive(popup, "MyRank");
    txtPosition = TextOf(myRank, "txtPosition");
    txtCoin = TextOf(myRank, "txtCoin");
    txtTrophy = TextOf(myRank, "txtTrophy");
    PopupButtons::Bind(*this, "btnClaim", [this] { OnClaim(); });
}

PopupTournamentReward::Place PopupTournamentReward::FindPlace(const char* name) const {
    Place place{TransformUtils::GetTransformRecursive(popup, name), nullptr};
    if (!place.obj) engine::Log::Errorf("tournament reward: no \"{}\"; that place is not shown", name);
    place.txtName = TextOf(place.obj, "txtName");
    return place;
}

void PopupTournamentReward::OnOpen(const std::vector<AllRankData::RankData>& listDatas, int position,
                                   const TournamentPrize& prize) {
    // The list may be shorter or longer than the three places. With two entries the third place is
    // hidden, and entries after the third are ignored. Places are switched on as well as off, so
    // an earlier short list leaves no place hidden.
    for (size_t i = 0; i < std::size(places); ++i) {
        const bool shown = i < listDatas.size();
        if (places[i].obj) places[i].obj->SetActive(shown);
        if (shown) ExtensionMethod::SetString(places[i].txtName, listDatas[i].uname);
    }
    ExtensionMethod::SetString(txtPosition, CommonUtils::GetOrdinalNumber(position));
    ExtensionMethod::SetString(txtCoin, prize.Coin);
    ExtensionMethod::SetString(txtTrophy, prize.Trophy);
    // Opened last, once the texts hold the new result.
    popupMng->Open(key);
}

void PopupTournamentReward::OnClaim() {
    // Without a lobby there are no counters to run, and the popup just closes.
    if (tourMng) {
        tourMng->StartAddCoinCount();
        tourMng->StartAddTrophyCount();
    }
    BasePopup::OnClose();
}

BRICKMOOR_REGISTER_POPUP(Tournament, TOURNAMENT_REWARD, PopupTournamentReward);

}  // namespace Vexbrook
