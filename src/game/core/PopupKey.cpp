/*
 * Translates popup keys to names and back with one table, searched from the front in both
 * directions, so the two lookups cannot disagree.
 */
#include "game/core/PopupKey.h"

#include <array>
#include <utility>

namespace Vexbrook {
namespace {
using Entry = std::pair<PopupKey, std::string_view>;
// The size is fixed by hand: NONE plus keys 0 to 23 makes 25. A new key needs a row and a larger
// size; a row too many does not compile, while a row too few leaves a blank entry whose key is 0,
// the number of HOME.
constexpr std::array<Entry, 25> kNames{{
    {PopupKey::NONE, "NONE"},
    {PopupKey::HOME, "HOME"},
    {PopupKey::DAILY_QUEST, "DAILY_QUEST"},
    {PopupKey::DAILY_REWARD, "DAILY_REWARD"},
    {PopupKey::RANKING, "RANKING"},
    {PopupKey::SETTING, "SETTING"},
    {PopupKey::RATE, "RATE"},
    {PopupKey::SHOP, "SHOP"},
    {PopupKey::NOTICE, "NOTICE"},
    {PopupKey::BOOST_ITEMS, "BOOST_ITEMS"},
    {PopupKey::BLOCK_MARK, "BLOCK_MARK"},
    {PopupKey::ELIMINATED_BLOCK, "ELIMINATED_BLOCK"},
    {PopupKey::DOUBLE_BLOCK, "DOUBLE_BLOCK"},
    {PopupKey::PIGGY_BANK, "PIGGY_BANK"},
    {PopupKey::REVIVE, "REVIVE"},
    {PopupKey::GAME_OVER, "GAME_OVER"},
    {PopupKey::NEW_RECORD, "NEW_RECORD"},
    {PopupKey::ACHIEVEMENT, "ACHIEVEMENT"},
    {PopupKey::BACKGROUND, "BACKGROUND"},
    {PopupKey::BLOCKS_COLLECTION, "BLOCKS_COLLECTION"},
    {PopupKey::TOURNAMENT_PRIZE, "TOURNAMENT_PRIZE"},
    {PopupKey::TOURNAMENT_REWARD, "TOURNAMENT_REWARD"},
    {PopupKey::GET_TICKET, "GET_TICKET"},
    {PopupKey::PAUSE, "PAUSE"},
    {PopupKey::TOURNAMENT_END, "TOURNAMENT_END"},
}};
}  // namespace

std::string_view PopupKeyName(PopupKey key) {
    for (const auto& [k, name] : kNames)
        if (k == key) return name;
    return "NONE";
}

// The match is exact and case-sensitive, so "home" finds nothing. "NONE" does find a key,
// PopupKey::NONE, which is not the same as an empty result.
std::optional<PopupKey> PopupKeyFromName(std::string_view name) {
    for (const auto& [k, n] : kNames)
        if (n == name) return k;
    return std::nullopt;
}

}  // namespace Vexbrook
