#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace Vexbrook {

// Every popup of the game. The values are fixed: stored and logged keys depend on them.
enum class PopupKey : int32_t {
    NONE = -1,
    HOME = 0,
    DAILY_QUEST = 1,
    DAILY_REWARD = 2,
    RANKING = 3,
    SETTING = 4,
    RATE = 5,
    SHOP = 6,
    NOTICE = 7,
    BOOST_ITEMS = 8,
    BLOCK_MARK = 9,
    ELIMINATED_BLOCK = 10,
    DOUBLE_BLOCK = 11,
    PIGGY_BANK = 12,
    REVIVE = 13,
    GAME_OVER = 14,
    NEW_RECORD = 15,
    ACHIEVEMENT = 16,
    BACKGROUND = 17,
    BLOCKS_COLLECTION = 18,
    TOURNAMENT_PRIZE = 19,
    TOURNAMENT_REWARD = 20,
    GET_TICKET = 21,
    PAUSE = 22,
    TOURNAMENT_END = 23,
};

// "HOME" for HOME; "NONE" for a value outside the enumeration.
std::string_view PopupKeyName(PopupKey key);
// The key named name; nothing for an unknown name.
std::optional<PopupKey> PopupKeyFromName(std::string_view name);

}  // namespace Vexbrook
