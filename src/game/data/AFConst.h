/*
 * Gathers the analytics vocabulary as compile-time text in two groups, one for events and one for
 * the properties sent with them, and declares an overloaded lookup that turns enumeration values
 * into text. It holds no state and sends nothing itself. A constant can be renamed freely, but
 * changing its text changes the name that goes out, and the compiler cannot notice.
 */
#pragma once
#include "game/core/GameEnums.h"

namespace Vexbrook {

// The game-analytics service's event and property names, and the names under which
// enumeration values are sent.
struct AFConst {
    struct Event {
        static constexpr const char* LOGO_APPEAR = "g_logo";
        static constexpr const char* LOADING_START = "g_loading_start";
        static constexpr const char* LOADING_COMPLETE = "g_loading_complete";
        static constexpr const char* LEVEL_START = "g_level_start";
        static constexpr const char* LEVEL_END = "g_level_end";
        static constexpr const char* TUTORIAL_START = "g_tutorial_start";
        // TUTORIAL_QUIT carries the same text, so the event name alone cannot tell a quit tutorial
        // from a finished one. A change to this text has to be made in both.
        static constexpr const char* TUTORIAL_END = "g_tutorial_end";
        // The service counts a quit tutorial as an ended one.
        static constexpr const char* TUTORIAL_QUIT = "g_tutorial_end";
        static constexpr const char* BACKGROUND_GET = "g_background_get";
        static constexpr const char* BACKGROUND_USE = "g_background_use";
        static constexpr const char* BLOCK_GET = "g_block_get";
        static constexpr const char* BLOCK_USE = "g_block_use";
        static constexpr const char* ITEM_GET = "g_item_get";
        static constexpr const char* ITEM_USE = "g_item_use";
        static constexpr const char* COIN_GET = "g_coin_get";
        static constexpr const char* COIN_USE = "g_coin_use";
        // Neither this name nor IAP has the g_ prefix the other events share, so a filter on that
        // prefix misses both.
        static constexpr const char* IAA = "IAA";
        static constexpr const char* IAP = "IAP";
    };

    struct ParamsLog {
        static constexpr const char* OPEN_GAME = "open_game";
        static constexpr const char* LOADING_DURATION = "g_loading_dur";
        static constexpr const char* LEVEL_TYPE = "g_level_type";
        // This text is also the start of g_level_id_str, so compare whole names; a prefix match
        // would take one property for the other.
        static constexpr const char* LEVEL_ID = "g_level_id";
        static constexpr const char* LEVEL_STRING = "g_level_id_str";
        static constexpr const char* LEVEL_WAY = "g_level_way";
        static constexpr const char* LEVEL_RESULT = "g_level_result";
        static constexpr const char* LEVEL_COUNT = "g_level_count";
        static constexpr const char* LEVEL_TIME = "g_level_time";
        static constexpr const char* BACKGROUND_ID = "g_background_id";
        static constexpr const char* BLOCK_ID = "g_block_id";
        // The ad scene and the purchase scene are the two properties that start with sdk_ instead
        // of g_.
        static constexpr const char* ADS_SCENE = "sdk_ad_scene";
        static constexpr const char* ITEM_TYPE = "g_item_type";
        static constexpr const char* USE_TYPE = "g_use_type";
        static constexpr const char* COIN_TYPE = "g_coin_type";
        static constexpr const char* GET_SOURCE = "g_get_source";
        // Differs from GET_COUNT only by its ending, and both are plain text to the compiler, so
        // swapping them goes unnoticed.
        static constexpr const char* GET_COUNT_TOTAL = "g_get_count_total";
        static constexpr const char* GET_COUNT = "g_get_count";
        static constexpr const char* GET_SCENE = "g_get_scene";
        static constexpr const char* TUTORIAL_TYPE = "g_tutorial_type";
        static constexpr const char* TUTORIAL_SCENE = "g_tutorial_scene";
        static constexpr const char* TUTORIAL_STEP = "g_tutorial_step";
        static constexpr const char* TUTORIAL_TIME = "g_tutorial_time";
        static constexpr const char* PURCHASE_SCENE = "sdk_purchase_scene";
    };

    // Enumeration values travel as their names ("CLASSIC", "SWAP"); "?" for a value out of range.
    static const char* NameOf(GameMode mode);
    // The argument's type picks the overload, because scoped enumerations do not convert to int by
    // themselves. The number 0 is therefore SWAP as a Skill but COIN as a RewardKey, and an
    // enumeration without an overload here does not compile.
    static const char* NameOf(Skill skill);
    static const char* NameOf(RewardKey key);
    static const char* NameOf(ConsumeType type);
    static const char* NameOf(DailyQuestKey key);
};

}  // namespace Vexbrook
