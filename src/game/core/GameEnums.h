#pragma once
#include <cstdint>

// The enumerations every part of the game shares. Their numbers are stored, logged and compared,
// so they never change.
namespace Vexbrook {

enum class GameMode : int32_t { CLASSIC = 0, SPEED = 1, TOURNAMENT = 2 };

enum class GameState : int32_t { IS_NOT_PLAYING = 0, IS_PLAYING = 1, IS_PAUSING = 2, IS_GAME_OVER = 3 };

// The item a block carries.
enum class BlockType : int32_t { NONE = 0, COIN = 1, KEY = 2, PIGGY_COIN = 3 };

enum class Skill : int32_t { SWAP = 0, HAMMER = 1 };

// What the footer's skill buttons are doing.
enum class SkillStatus : int32_t { NOT_USE = 0, NOT_DONE = 1, USING_SWAP = 2, USING_HAMMER = 3 };

// Combo banners.
enum class Combo : int32_t { NICE = 0, GREAT = 1, FASCINATING = 2, EXPERT = 3, MAGNIFICENT = 4 };

// The currency of a price.
enum class ConsumeType : int32_t { Coin = 0, Trophy = 1 };

enum class RewardKey : int32_t { COIN = 0, SWAP = 1, HAMMER = 2 };

enum class DailyQuestKey : int32_t {
    GET_BLOCK_512 = 0,
    GET_BLOCK_1024 = 1,
    GET_BLOCK_2048 = 2,
    GET_BLOCK_4096 = 3,
    GET_BLOCK_8192 = 4,
    GET_COMBO_NICE = 5,
    GET_COMBO_GREATE = 6,
    GET_COMBO_FASCINATING = 7,
    USE_PREVIEW_NEXT_BLOCK = 8,
    USE_SWAP_SKILL = 9,
    USE_HAMMER_SKILL = 10,
    WATCH_VIDEO = 11,
    PLAY_CLASSIC = 12,
    PLAY_SPEED = 13,
};

// How many members an enumeration has (its members run from 0 without gaps). Stored numbers are
// checked against it before they are trusted.
template <class E>
inline constexpr int EnumCount = 0;
template <>
inline constexpr int EnumCount<GameMode> = 3;
template <>
inline constexpr int EnumCount<GameState> = 4;
template <>
inline constexpr int EnumCount<BlockType> = 4;
template <>
inline constexpr int EnumCount<Skill> = 2;
template <>
inline constexpr int EnumCount<SkillStatus> = 4;
template <>
inline constexpr int EnumCount<Combo> = 5;
template <>
inline constexpr int EnumCount<ConsumeType> = 2;
template <>
inline constexpr int EnumCount<RewardKey> = 3;
template <>
inline constexpr int EnumCount<DailyQuestKey> = 14;

// Whether a number read from outside names a member.
template <class E>
requires(EnumCount<E> > 0) constexpr bool IsDefined(E e) {
    return int(e) >= 0 && int(e) < EnumCount<E>;
}

// A price in coins or trophies.
struct ConsumePrice {
    ConsumeType type = ConsumeType::Coin;
    int value = 0;
};

}  // namespace Vexbrook
