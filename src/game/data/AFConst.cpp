/*
 * Turns enumeration values into the fixed strings sent with analytics events: each NameOf overload
 * passes its own table to Pick, which indexes it by the enumerator's number.
 */
#include "game/data/AFConst.h"

#include <cstddef>

namespace Vexbrook {
namespace {

// N is deduced from the table, so a table whose length differs from the member count stops the
// build. The order is not checked: names must follow the enumerators' values.
template <class E, std::size_t N>
const char* Pick(E value, const char* const (&names)[N]) {
    static_assert(N == std::size_t(EnumCount<E>), "one name per member");
    const auto i = static_cast<int32_t>(value);
    // With the three modes, 2 gives "TOURNAMENT", while 3 and -1 both give "?".
    return i >= 0 && std::size_t(i) < N ? names[i] : "?";
}

constexpr const char* kModes[] = {"CLASSIC", "SPEED", "TOURNAMENT"};
constexpr const char* kSkills[] = {"SWAP", "HAMMER"};
constexpr const char* kRewards[] = {"COIN", "SWAP", "HAMMER"};
constexpr const char* kCurrencies[] = {"Coin", "Trophy"};
constexpr const char* kQuests[] = {
    "GET_BLOCK_512",          "GET_BLOCK_1024", "GET_BLOCK_2048",   "GET_BLOCK_4096",
    "GET_BLOCK_8192",         "GET_COMBO_NICE", "GET_COMBO_GREATE", "GET_COMBO_FASCINATING",
    "USE_PREVIEW_NEXT_BLOCK", "USE_SWAP_SKILL", "USE_HAMMER_SKILL", "WATCH_VIDEO",
    "PLAY_CLASSIC",           "PLAY_SPEED",
};

}  // namespace

const char* AFConst::NameOf(GameMode mode) {
    return Pick(mode, kModes);
}
const char* AFConst::NameOf(Skill skill) {
    return Pick(skill, kSkills);
}
const char* AFConst::NameOf(RewardKey key) {
    return Pick(key, kRewards);
}
const char* AFConst::NameOf(ConsumeType type) {
    return Pick(type, kCurrencies);
}
const char* AFConst::NameOf(DailyQuestKey key) {
    return Pick(key, kQuests);
}

}  // namespace Vexbrook
