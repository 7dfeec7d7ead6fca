#include "game/sim/CoinLedger.h"

#include <numeric>
#include <utility>
#include "game/gameplay/GameManager.h"

namespace Vexbrook {
namespace {
// The operations of the game that pay coins during a run, by the bare name of the function
// (MergeChain::CalculateComboAndCoin, BlockController::ExecuteItem, PopupBlockMark::ClaimCoin,
// MergeChain::PayBlast).
constexpr std::pair<std::string_view, CoinSource> kPayers[] = {
    {"CalculateComboAndCoin", CoinSource::Combos},
    {"ExecuteItem", CoinSource::CoinItems},
    {"ClaimCoin", CoinSource::BlockMark},
    // 256K blocks that meet, on the board or in a full column, pay as they blast.
    {"PayBlast", CoinSource::Blasts256K},
};
}  // namespace

void CoinLedger::Attach(GameManager& game) {
    game.onCoin = [this](int n, const engine::SourceLocation& from) { Record(n, from); };
}

CoinSource CoinLedger::SourceOf(std::string_view function) {
    for (const auto& [name, source] : kPayers)
        if (function == name) return source;
    return CoinSource::Other;
}

void CoinLedger::Record(int n, const engine::SourceLocation& from) {
    if (n > 0)
        earned[size_t(SourceOf(from.function))] += n;
    else if (n < 0)
        spent[size_t(paying.value_or(CoinUse::Skills))] -= n;
}

void CoinLedger::Settle(int balanceChange) {
    const int recorded =
        std::accumulate(earned.begin(), earned.end(), 0) - std::accumulate(spent.begin(), spent.end(), 0);
    const int missing = balanceChange - recorded;
    if (missing > 0) earned[size_t(CoinSource::Other)] += missing;
    if (missing < 0) spent[size_t(CoinUse::Other)] -= missing;
}

}  // namespace Vexbrook
