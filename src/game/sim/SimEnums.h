#pragma once
#include <array>
#include <cstddef>

namespace Vexbrook {

// Where the coins of a run come from.
enum class CoinSource { Combos, CoinItems, BlockMark, Blasts256K, Other };
inline constexpr size_t CoinSourceCount = 5;
// Report keys, in the order of the enumeration.
inline constexpr std::array<const char*, CoinSourceCount> CoinSourceKeys{"combos", "coinItems", "blockMark",
                                                                         "blasts256K", "other"};
inline constexpr std::array<const char*, CoinSourceCount> CoinSourceLabels{
    "combos", "coin items", "block mark", "256K blasts", "other"};

// What the coins of a run are spent on.
enum class CoinUse { Skills, Preview, Revive, Other };
inline constexpr size_t CoinUseCount = 4;
inline constexpr std::array<const char*, CoinUseCount> CoinUseKeys{"skills", "preview", "revive", "other"};

// How a run ended.
// How a run ended: the game's result popup, the shot bound, a bot left with nothing to do, or the
// run's worker process gone.
enum class RunEnd { GameOver, MaxShots, Stalled, Crashed };
inline constexpr size_t RunEndCount = 4;
inline constexpr std::array<const char*, RunEndCount> RunEndKeys{"gameOver", "maxShots", "stalled",
                                                                 "crashed"};

}  // namespace Vexbrook
