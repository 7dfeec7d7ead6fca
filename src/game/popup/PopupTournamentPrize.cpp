/*
 * Shows the tournament's rules and prizes. The constructor builds the prize rows once from a
 * template, so opening the popup again adds none, while OnStart rewrites the notice with the
 * current length of the tournament window. LengthText turns that length into the short form placed
 * in the notice.
 */
#include "game/popup/PopupTournamentPrize.h"

#include <fmt/format.h>
#include "engine/assets/Templates.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Text.h"
#include "game/data/GameConfig.h"
#include "game/popup/PopupButtons.h"
#include "game/popup/PopupManager.h"
#include "game/popup/PopupRegistry.h"
#include "game/popup/TournamentPrizeItem.h"
#include "game/tournament/TournamentManager.h"
#include "game/ui/ExtensionMethod.h"
#include "game/ui/TransformUtils.h"

namespace Vexbrook {

PopupTournamentPrize::PopupTournamentPrize(PopupManager* popupMng)
    : BasePopup(popupMng, PopupKey::TOURNAMENT_PRIZE, "Popup/PopupTournamentPrize"),
      tourMng(TournamentManager::Instance()),
      txtNotice(KeshCore::TransformUtils::GetRecursive<engine::Text>(popup, "txtNotice")) {
    if (!txtNotice) engine::Log::Error("prize table: no \"txtNotice\"; the rules are not shown");
    PopupButtons::Bind(*this, "btnOK", [this] { OnClose(); });
    BuildTable();
}

void PopupTournamentPrize::BuildTable() {
    engine::Node* container = KeshCore::TransformUtils::GetTransformRecursive(popup, "Container");
    // Without the container only the table is lost; the notice and the OK button still work.
    if (!container) return engine::Log::Error("prize table: no \"Container\"; the prizes are not shown");
    for (size_t i = 0; i < GameConfig::TournamentPrizes().size(); ++i) {
        engine::Node* row = engine::Templates::Instantiate(ROW_TEMPLATE, container);
        auto* item = row ? row->GetComponent<TournamentPrizeItem>() : nullptr;
        // Every row comes from the same template, so the first failure ends the loop instead of
        // logging the same error for each prize.
        if (!item) return engine::Log::Errorf("prize table: \"{}\" cannot be shown", ROW_TEMPLATE);
        // The row receives the zero-based index of its prize tier.
        item->Init(int(i));
    }
}

void PopupTournamentPrize::OnStart() {
    BasePopup::OnStart();
    const std::chrono::seconds length = tourMng ? tourMng->TournamentTime() : std::chrono::seconds(0);
    KeshCore::ExtensionMethod::SetString(txtNotice, FORMAT_TEXT_NOTICE, LengthText(length));
}

std::string PopupTournamentPrize::LengthText(std::chrono::seconds length) {
    const long long whole = length.count();
    // Whole hours: a window of a full day reads 24h.
    const long long parts[] = {whole / 3600, whole / 60 % 60, whole % 60};
    const char* units[] = {"h", "m", "s"};
    std::string text;
    for (size_t i = 0; i < std::size(parts); ++i)
        if (parts[i] > 0) text += fmt::format("{}{}", parts[i], units[i]);
    return text;
}

BRICKMOOR_REGISTER_POPUP(Tournament, TOURNAMENT_PRIZE, PopupTournamentPrize);

}  // namespace Vexbrook
