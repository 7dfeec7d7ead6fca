#pragma once
#include <functional>
#include <optional>
#include <string>
#include "engine/core/Component.h"
#include "game/meta/StorePriceText.h"
#include "game/popup/BasePopup.h"

namespace Vexbrook {

class TournamentManager;

// A ticket for three more games of the tournament, bought from the store or earned with a
// video: the three scores of the entry are cleared and the lobby shows Join again.
class PopupGetTicket final : public BasePopup {
public:
    explicit PopupGetTicket(PopupManager* popupMng);
    std::string GetPopupPath() const override { return "Popup/PopupGetTicket"; }
    // The price as the store has it now.
    void OnStart() override;

    void OnBuy();
    void OnWatchAds();
    void OnBuyTicketSuccess();

private:
    // What a purchase or a watched video pays.
    std::function<void()> Paid();

    TournamentManager* tourMng;
    // A purchase or a video may answer after the lobby has gone.
    engine::HostToken life;
    std::optional<StorePriceText> price;
};

}  // namespace Vexbrook
