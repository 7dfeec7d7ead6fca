#pragma once
#include <string>
#include <string_view>
#include <vector>
#include "services/cloud/RemoteSettings.h"

namespace Vexbrook {

// The remote settings: their names, types and registered defaults, and typed reads of their
// current values. A value that does not read as its type (text for a number, an integer beyond
// 32 bits, a list that is not numbers) gives the registered default and a warning. Int lists are
// parsed once for each change of the remote values: the board reads them on every shot.
class RemoteConfigHelper {
public:
    enum class Type { Int, IntList, Float, Bool };
    struct Setting {
        const char* key;
        Type type;
        const char* def;
        size_t minCount = 0;  // int lists: fewest numbers the game can use
    };

    static constexpr const char* COIN_PER_QUEST = "vexbrook_coin_per_quest";
    static constexpr const char* LIFE = "vexbrook_life";
    static constexpr const char* START_BLOCK_256_PRICE = "vexbrook_start_block_256_price";
    static constexpr const char* START_BLOCK_512_PRICE = "vexbrook_start_block_512_price";
    static constexpr const char* START_BLOCK_1024_PRICE = "vexbrook_start_block_1024_price";
    static constexpr const char* START_BLOCK_2048_PRICE = "vexbrook_start_block_2048_price";
    static constexpr const char* START_BLOCK_4096_PRICE = "vexbrook_start_block_4096_price";
    static constexpr const char* PREVIEW_BLOCK_PRICE = "vexbrook_preview_block_price";
    static constexpr const char* COMBO_SCORES = "vexbrook_combo_scores";
    static constexpr const char* COMBO_COINS = "vexbrook_combo_coins";
    static constexpr const char* ID_SPAWNING_DISTANCE = "vexbrook_id_spawning_distance";
    static constexpr const char* INITIAL_ID_RECEIVE_COIN = "vexbrook_initial_id_receive_coin";
    static constexpr const char* INITIAL_COIN_REWARD = "vexbrook_initial_coin_reward";
    static constexpr const char* MIN_ELIMINATED_ID = "vexbrook_min_eliminated_id";
    static constexpr const char* MAX_ELIMINATED_ID = "vexbrook_max_eliminated_id";
    static constexpr const char* OVER_256K_COIN_REWARD = "vexbrook_over_256k_coin_reward";
    static constexpr const char* ITEM_RATIOS = "vexbrook_item_ratios";
    static constexpr const char* COIN_PER_BLOCK = "vexbrook_coin_per_block";
    static constexpr const char* MIN_KEY = "vexbrook_min_key";
    static constexpr const char* MAX_KEY = "vexbrook_max_key";
    static constexpr const char* PIGGY_COIN_PER_BLOCK = "vexbrook_piggy_coin_per_block";
    static constexpr const char* PIGGY_TIME_IN_SECONDS = "vexbrook_piggy_time_in_seconds";
    static constexpr const char* PIGGY_BANK_LOWER_LIMIT = "vexbrook_piggy_bank_lower_limit";
    static constexpr const char* PIGGY_BANK_UPPER_LIMIT = "vexbrook_piggy_bank_upper_limit";
    static constexpr const char* STONE_MOVE_DOWN_SPEED = "vexbrook_stone_move_down_speed";
    static constexpr const char* STONE_MOVE_UP_SPEED = "vexbrook_stone_move_up_speed";
    static constexpr const char* MERGE_MOVE_UP_COUNT = "vexbrook_merge_move_up_count";
    static constexpr const char* NORMAL_MOVE_UP_COUNT = "vexbrook_normal_move_up_count";
    static constexpr const char* X_COIN = "vexbrook_x_coin";
    static constexpr const char* FREE_COIN = "vexbrook_free_coin";
    static constexpr const char* FREE_COIN_TIME_IN_SECONDS = "vexbrook_free_coin_time_in_seconds";
    static constexpr const char* FREE_SKILL = "vexbrook_free_skill";
    static constexpr const char* SKILL_PRICES = "vexbrook_skill_prices";
    static constexpr const char* IS_SHOWING_BANNER = "is_showing_banner_vexbrook";
    static constexpr const char* TOURNAMENT_TIME = "vexbrook_tournament_time";
    static constexpr const char* REVIVE_PRICE = "vexbrook_revive_price";

    // Every setting, in the order of the game's table.
    static const std::vector<Setting>& Table();
    static const Setting* Find(const std::string& key);

    // Registers the whole table with the service.
    static void SetDefaultValues();
    static services::ConfigValue GetValue(const std::string& key);
    static int GetInt(std::string_view key);
    static std::string GetString(const std::string& key);
    static float GetFloat(const std::string& key);
    static bool GetBool(const std::string& key);
    // Stays valid for the engine context and always holds the current value.
    static const std::vector<int>& GetIntList(std::string_view key);

    static int GetCoinPerQuest() { return GetInt(COIN_PER_QUEST); }
    static int GetLife() { return GetInt(LIFE); }
    static int GetStartBlock256Price() { return GetInt(START_BLOCK_256_PRICE); }
    static int GetStartBlock512Price() { return GetInt(START_BLOCK_512_PRICE); }
    static int GetStartBlock1024Price() { return GetInt(START_BLOCK_1024_PRICE); }
    static int GetStartBlock2048Price() { return GetInt(START_BLOCK_2048_PRICE); }
    static int GetStartBlock4096Price() { return GetInt(START_BLOCK_4096_PRICE); }
    static int GetPreviewBlockPrice() { return GetInt(PREVIEW_BLOCK_PRICE); }
    static const std::vector<int>& GetComboScores() { return GetIntList(COMBO_SCORES); }
    static const std::vector<int>& GetComboCoins() { return GetIntList(COMBO_COINS); }
    static int GetIdSpawningDistance() { return GetInt(ID_SPAWNING_DISTANCE); }
    static int GetInitialIdReceiveCoin() { return GetInt(INITIAL_ID_RECEIVE_COIN); }
    static int GetInitialCoinReward() { return GetInt(INITIAL_COIN_REWARD); }
    static int GetMinEliminatedId() { return GetInt(MIN_ELIMINATED_ID); }
    static int GetMaxEliminatedId() { return GetInt(MAX_ELIMINATED_ID); }
    static int GetOver256KCoinReward() { return GetInt(OVER_256K_COIN_REWARD); }
    static const std::vector<int>& GetItemRatios() { return GetIntList(ITEM_RATIOS); }
    static int GetCoinPerBlock() { return GetInt(COIN_PER_BLOCK); }
    static int GetMinKey() { return GetInt(MIN_KEY); }
    static int GetMaxKey() { return GetInt(MAX_KEY); }
    static int GetPiggyCoinPerBlock() { return GetInt(PIGGY_COIN_PER_BLOCK); }
    static int GetPiggyCoinInSeconds() { return GetInt(PIGGY_TIME_IN_SECONDS); }
    static int GetPiggyBankLowerLimit() { return GetInt(PIGGY_BANK_LOWER_LIMIT); }
    static int GetPiggyBankUpperLimit() { return GetInt(PIGGY_BANK_UPPER_LIMIT); }
    // The stone's speeds are fixed: the fetched values of their keys are not consulted.
    static float GetStoneMoveDownSpeed() { return 0.0007f; }
    static float GetStoneMoveUpSpeed() { return 0.009f; }
    static int GetMergeMoveUpCount() { return GetInt(MERGE_MOVE_UP_COUNT); }
    static int GetNormalMoveUpCount() { return GetInt(NORMAL_MOVE_UP_COUNT); }
    static int GetXCoin() { return GetInt(X_COIN); }
    static int GetFreeCoin() { return GetInt(FREE_COIN); }
    static int GetFreeCoinTimeInSeconds() { return GetInt(FREE_COIN_TIME_IN_SECONDS); }
    static int GetFreeSkill() { return GetInt(FREE_SKILL); }
    static const std::vector<int>& GetSkillPrices() { return GetIntList(SKILL_PRICES); }
    static bool GetIsShowingBanner() { return GetBool(IS_SHOWING_BANNER); }
    static int GetTournamentTime() { return GetInt(TOURNAMENT_TIME); }
    static int GetRevivePrice() { return GetInt(REVIVE_PRICE); }

private:
    struct ParsedLists;
    struct ParsedInts;
    static std::vector<int> ParseIntListSetting(const std::string& key);
    // The value's text; the registered default when the service has none at all (the defaults
    // were never registered, as after a failed dependency check).
    static std::string Text(const std::string& key);
    static std::string DefaultText(const std::string& key);
    static void WarnDefault(const std::string& key, const std::string& text, const char* expected);
};

}  // namespace Vexbrook
