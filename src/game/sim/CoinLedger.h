#pragma once
#include <array>
#include <optional>
#include <string_view>
#include "engine/core/SourceLocation.h"
#include "game/sim/SimEnums.h"

namespace Vexbrook {

class GameManager;

// The coins of one run by source and by use, from the game manager's own coin changes. A gain is
// filed under the operation that paid it (a combo step, a collected coin item, the block-mark
// claim, a 256K blast); a spending under what the bot was paying for when it happened (a revive,
// the preview), and otherwise under skills, the only spending of a run the bot does not press for
// (the footer's purchases).
class CoinLedger {
public:
    void Attach(GameManager& game);
    void Record(int n, const engine::SourceLocation& from);
    // Files what the balance changed by beyond what was recorded (a change made without the game
    // manager) as other, so that earned minus spent is always the change.
    void Settle(int balanceChange);

    // The coins the bot spends inside action go to use.
    template <class Action>
    void Paying(CoinUse use, Action&& action) {
        paying = use;
        action();
        paying.reset();
    }

    const std::array<int, CoinSourceCount>& Earned() const { return earned; }
    const std::array<int, CoinUseCount>& Spent() const { return spent; }

    static CoinSource SourceOf(std::string_view function);

private:
    std::optional<CoinUse> paying;
    std::array<int, CoinSourceCount> earned{};
    std::array<int, CoinUseCount> spent{};
};

}  // namespace Vexbrook
