/*
 * Offers a tournament ticket for money or for a video, and pays both out through one callback.
 * OnBuy and OnWatchAds each hand over the function made by Paid, which may be called after this
 * popup has been destroyed. It then works on the stored player data instead of the popup.
 */
#include "game/popup/PopupGetTicket.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsController.h"
#include "game/data/DataManager.h"
#include "game/meta/IAPController.h"
#include "game/popup/PopupButtons.h"
#include "game/popup/PopupManager.h"
#include "game/popup/PopupRegistry.h"
#include "game/tournament/TournamentManager.h"
#include "game/ui/ExtensionMethod.h"
#include "game/ui/TransformUtils.h"

namespace Vexbrook {
namespace {
// One id serves both the price text and the purchase, so the price shown belongs to the product
// bought.
constexpr const char* kTicket = IAPController::ProductId::TICKET_TOURNAMENT;
}  // namespace

PopupGetTicket::PopupGetTicket(PopupManager* popupMng)
    : BasePopup(popupMng, PopupKey::GET_TICKET, "Popup/PopupGetTicket"),
      tourMng(TournamentManager::Instance()),
      life(popup->AddComponent<engine::Component>()->hostToken()) {
    PopupButtons::Bind(*this, "btnBuy", [this] { OnBuy(); });
    PopupButtons::Bind(*this, "btnWatchAds", [this] { OnWatchAds(); });
    auto* txtPrice = KeshCore::TransformUtils::GetRecursive<engine::Text>(popup, "txtPrice");
    if (!txtPrice) engine::Log::Error("ticket: no \"txtPrice\"; the price is not shown");
    // Emplaced even when the text is missing, so OnStart can use the optional without testing it.
    price.emplace(txtPrice, kTicket, life);
}

void PopupGetTicket::OnStart() {
    price->Refresh();
    BasePopup::OnStart();
}

void PopupGetTicket::OnBuy() {
    IAPController::Instance().BuyProductID(kTicket, Paid());
}

void PopupGetTicket::OnWatchAds() {
    AdsController::Instance().ShowRewardedAd(RewardedPlacement::TournamentTicket, Paid());
}

std::function<void()> PopupGetTicket::Paid() {
    return [this, life = life] {
        // The captured pointer may dangle by now. The token is a copy held by the callback, so it
        // can be tested before any member is touched.
        if (!life.expired()) return OnBuyTicketSuccess();
        // The player has paid: the entry is cleared in the player data, for the next visit.
        engine::Log::Info("ticket: paid after the lobby had gone; the three games are cleared");
        DataManager::Instance().ResetTournamentScores();
    };
}

void PopupGetTicket::OnBuyTicketSuccess() {
    if (tourMng) tourMng->ResetScores();
    OnClose();
}

BRICKMOOR_REGISTER_POPUP(Tournament, GET_TICKET, PopupGetTicket);

}  // namespace Vexbrook
