/*
 * Fills one row of the prize table from the configured prize list. Init checks the index, looks up
 * the row's three texts by name, places the row and writes its ranks, coins and trophies. The
 * ranks need two entries, since a row ends where the following one begins.
 */
#include "game/popup/TournamentPrizeItem.h"

#include <string>
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Text.h"
#include "game/data/CommonUtils.h"
#include "game/data/GameConfig.h"
#include "game/ui/ExtensionMethod.h"
#include "game/ui/TransformUtils.h"

namespace Vexbrook {
namespace {
using KeshCore::ExtensionMethod;

// The ranks of prize row index: one rank alone, a range, or the last row's open end.
std::string PositionText(size_t index) {
    const auto& prizes = GameConfig::TournamentPrizes();
    const std::string first = CommonUtils::GetOrdinalNumber(prizes[index].Position);
    // Returning here for the last row keeps the lookup of index + 1 below inside the list.
    if (index + 1 == prizes.size()) return fmt::format(TournamentPrizeItem::FORMAT_TEXT_POSITION, first, "");
    // Positions 4 and then 11 make this row end at rank 10; positions 1 and then 2 give last = 1,
    // so the single rank is shown alone.
    const int last = prizes[index + 1].Position - 1;
    if (last <= prizes[index].Position) return first;
    return fmt::format(TournamentPrizeItem::FORMAT_TEXT_POSITION, first, CommonUtils::GetOrdinalNumber(last));
}
}  // namespace

void TournamentPrizeItem::Init(int index) {
    const auto& prizes = GameConfig::TournamentPrizes();
    // The negative test comes first because the cast would turn -1 into a huge size.
    if (index < 0 || size_t(index) >= prizes.size())
        return engine::Log::Errorf("prize table: there is no prize row {}", index);
    rect = ExtensionMethod::GetRectTransform(node());
    txtPosition = KeshCore::TransformUtils::GetRecursive<engine::Text>(node(), "txtPosition");
    txtCoin = KeshCore::TransformUtils::GetRecursive<engine::Text>(node(), "txtCoin");
    txtTrophy = KeshCore::TransformUtils::GetRecursive<engine::Text>(node(), "txtTrophy");
    if (!txtPosition || !txtCoin || !txtTrophy)
        engine::Log::Error("prize table: a row lacks \"txtPosition\", \"txtCoin\" or \"txtTrophy\"");
    const float height = node()->rectSize().y;
    // With a row height of 100, row 0 sits at -31.77 and row 2 at -231.77.
    node()->setAnchoredPosition({0, -(TopMargin + height * float(index))});
    const TournamentPrize& prize = prizes[size_t(index)];
    ExtensionMethod::SetString(txtPosition, PositionText(size_t(index)));
    ExtensionMethod::SetString(txtCoin, prize.Coin);
    ExtensionMethod::SetString(txtTrophy, prize.Trophy);
}

BRICKMOOR_REGISTER_COMPONENT(TournamentPrizeItem);

}  // namespace Vexbrook
