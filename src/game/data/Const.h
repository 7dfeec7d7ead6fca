/*
 * Holds compile-time values shared by the game: reward and colour tables, text formats and tuning
 * numbers. The members are static constexpr, so there is no start-up order to mind and a change
 * takes a rebuild. Formats chosen at run time, such as a quest description picked from a table, go
 * through fmt::runtime, so a mistake in their fields shows only as an exception when the text is
 * made. The tables count from 0, and operator[] does not check the index.
 */
#pragma once
#include <array>
#include <cstdint>
#include "engine/math/Vec.h"
#include "game/data/DailyRewardData.h"
#include "game/data/TutorialInfo.h"

namespace Vexbrook {
namespace detail {
// Maps 0 to 255 onto 0 to 1 with full opacity; Rgb(255, 116, 44) is about (1, 0.455, 0.173, 1).
// The divisor is a float because whole-number division would turn values from 0 to 254 into 0. It
// stands outside Const since a class's own constexpr functions cannot be called in its static
// constexpr member initializers.
constexpr engine::Color Rgb(int r, int g, int b) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, 1};
}
}  // namespace detail

// Fixed numbers, tables and text formats of the game. Formats take fmt's positional fields.
class Const {
public:
    static constexpr int MaxLimitRatio = 1000;
    static constexpr float BarQuestSpeed = 5.0f;
    // Takes two values: 3 and 7 give "3/7".
    static constexpr const char* FORMAT_TEXT_PROGRESS_QUEST = "{0}/{1}";
    static constexpr const char* FORMAT_TEXT_COIN_QUEST = "x{0}";
    static constexpr const char* FORMAT_TEXT_DAY_REWARD = "Day {0}";
    static constexpr const char* FORMAT_TEXT_NUMBER_REWARD = "X{0}";

    // Each description has one field, {0}, which DailyQuest fills with the target; the markup
    // passes through fmt unchanged, as it has no braces. The block sprites follow the powers of
    // two with an offset of one: 512 is 2^9 and shows block8, 8192 is 2^13 and shows block12.
    static constexpr const char* DESCRIPTION_GET_BLOCK_512 =
        "Get <color=#000FFF>{0}</color> blocks <sprite name=\"block8\">";
    static constexpr const char* DESCRIPTION_GET_BLOCK_1024 =
        "Get <color=#000FFF>{0}</color> blocks <sprite name=\"block9\">";
    static constexpr const char* DESCRIPTION_GET_BLOCK_2048 =
        "Get <color=#000FFF>{0}</color> blocks <sprite name=\"block10\">";
    static constexpr const char* DESCRIPTION_GET_BLOCK_4096 =
        "Get <color=#000FFF>{0}</color> blocks <sprite name=\"block11\">";
    static constexpr const char* DESCRIPTION_GET_BLOCK_8192 =
        "Get <color=#000FFF>{0}</color> blocks <sprite name=\"block12\">";
    static constexpr const char* DESCRIPTION_GET_COMBO_NICE =
        "Get <color=#000FFF>{0}</color> combo <sprite name=\"combo0\">";
    static constexpr const char* DESCRIPTION_GET_COMBO_GREATE =
        "Get <color=#000FFF>{0}</color> combo <sprite name=\"combo1\">";
    static constexpr const char* DESCRIPTION_GET_COMBO_FASCINATING =
        "Get <color=#000FFF>{0}</color> combo <sprite name=\"combo2\">";
    static constexpr const char* DESCRIPTION_USE_PREVIEW_NEXT_BLOCK =
        "Use <color=#000FFF>{0}</color> preview next blocks <sprite name=\"question button\">";
    static constexpr const char* DESCRIPTION_USE_SWAP_SKILL =
        "Use <color=#000FFF>{0}</color> swap skills <sprite name=\"icon swap\">";
    static constexpr const char* DESCRIPTION_USE_HAMMER_SKILL =
        "Use <color=#000FFF>{0}</color> hammer skills <sprite name=\"icon hammer\">";
    static constexpr const char* DESCRIPTION_WATCH_VIDEO =
        "Watch <color=#000FFF>{0}</color> videos <sprite name=\"icon 2coins\">";
    static constexpr const char* DESCRIPTION_PLAY_CLASSIC =
        "Complete <color=#000FFF>{0}</color> times mode <color=#FF0000>CLASSIC</color>";
    static constexpr const char* DESCRIPTION_PLAY_SPEED =
        "Complete <color=#000FFF>{0}</color> times mode <color=#FF0000>SPEED</color>";

    static constexpr int LimitNameLength = 10;
    // The dots come on top of LimitNameLength, so a shortened name can reach 10 + 3 = 13 units.
    static constexpr const char* FORMAT_LIMIT_RANK_NAME = "{0}...";
    static constexpr const char* DEFAULT_TEXT_RANK = "--";
    // The free-coin cooldown as minutes and seconds, two digits each ("09:58").
    static constexpr const char* FORMAT_TEXT_FREE_COIN_TIME = "{0:02}:{1:02}";
    // Tint of a start-block button that cannot be used.
    static constexpr engine::Color BlurColor{1, 1, 1, 0.5f};
    static constexpr int SwapSortingOrderBonus = 5;
    static constexpr float ItemScale = 1.24f;
    static constexpr int RandomCoinPos = 70;
    static constexpr float CoinBackSpeed = 0.06f;
    static constexpr float CoinBackWaitSeconds = 0.15f;
    static constexpr int ScoreFrameNumbers = 40;
    static constexpr const char* FORMAT_TEXT_SCORE = "+{0}";
    static constexpr int TournamentRound = 3;
    static constexpr int CoinFrameCount = 30;
    static constexpr int VibrationDuration = 4;

    // The position gives the day, with index 0 for the first. The fixed size of 7 refuses an
    // eighth entry at compile time, but a missing one would be filled silently with the defaults,
    // COIN and 0.
    static constexpr std::array<DailyRewardData, 7> ListDailyRewards{{
        {RewardKey::COIN, 50},
        {RewardKey::SWAP, 1},
        {RewardKey::HAMMER, 1},
        {RewardKey::COIN, 100},
        {RewardKey::SWAP, 2},
        {RewardKey::HAMMER, 2},
        {RewardKey::COIN, 200},
    }};

    // By block id. A block's trail is a one-key gradient of the same colour.
    static constexpr std::array<engine::Color, 18> ListBlockColor{{
        detail::Rgb(93, 196, 36),
        detail::Rgb(0, 170, 192),
        detail::Rgb(255, 116, 44),
        detail::Rgb(215, 189, 48),
        detail::Rgb(109, 92, 215),
        detail::Rgb(155, 209, 48),
        detail::Rgb(243, 133, 182),
        detail::Rgb(74, 166, 255),
        detail::Rgb(255, 87, 36),
        detail::Rgb(235, 207, 65),
        detail::Rgb(48, 238, 214),
        detail::Rgb(108, 231, 26),
        detail::Rgb(234, 115, 30),
        detail::Rgb(255, 177, 139),
        detail::Rgb(202, 87, 219),
        detail::Rgb(255, 147, 6),
        detail::Rgb(132, 212, 105),
        detail::Rgb(238, 187, 17),
    }};

    static constexpr std::array<TutorialInfo, 5> TutorialInfos{{{0, 2}, {0, 2}, {1, 3}, {2, 1}, {3, 2}}};
};

}  // namespace Vexbrook
