#pragma once
#include <chrono>
#include <string>
#include "game/popup/BasePopup.h"

namespace engine {
class Text;
}

namespace Vexbrook {

class TournamentManager;

// The tournament's rules (three games decide the rank; how long the window lasts) and its prize
// table, one row a prize tier.
class PopupTournamentPrize final : public BasePopup {
public:
    static constexpr const char* FORMAT_TEXT_NOTICE =
        "Tournament opens everyday for {0}\nThe score of 3 games will decide your rank";
    static constexpr const char* ROW_TEMPLATE = "Item/TournamentPrizeItem";

    explicit PopupTournamentPrize(PopupManager* popupMng);
    std::string GetPopupPath() const override { return "Popup/PopupTournamentPrize"; }

    void OnStart() override;
    // "2h", "1h30m", "45s": the non-zero whole hours, minutes and seconds; empty for zero.
    static std::string LengthText(std::chrono::seconds length);

private:
    void BuildTable();

    TournamentManager* tourMng;
    engine::Text* txtNotice = nullptr;
};

}  // namespace Vexbrook
