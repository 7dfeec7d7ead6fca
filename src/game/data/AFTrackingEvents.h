#pragma once
#include <string>
#include "game/core/GameEnums.h"

namespace Vexbrook {

// The game-analytics catalogue: one operation per kind of event, so every sender puts the same
// properties in the same order with the same types.
class AFTrackingEvents {
public:
    // What "open_game" says while loading.
    static constexpr const char* OPEN_GAME_CONFIGURATIONS = "Loading configurations";
    static constexpr const char* OPEN_GAME_SCREEN = "Loading UI and game screen";

    // How a run was entered ("Continute" is what the dashboards already count).
    static constexpr const char* WAY_NEW_RUN = "New Run";
    static constexpr const char* WAY_RESTART = "Restart";
    static constexpr const char* WAY_CONTINUE_RUN = "Continute Run";

    // The scene and source of gained coins.
    struct CoinSource {
        const char* scene;
        const char* source;
    };
    static constexpr CoinSource COINS_VIDEO_IN_STORE{"Store", "Incentive video"};
    static constexpr CoinSource COINS_VIDEO_AT_HOME{"Home", "Incentive video"};
    static constexpr CoinSource COINS_VIDEO_IN_GAME{"In Game", "Incentive video"};
    static constexpr CoinSource COINS_PURCHASE{"Store", "Purchase"};
    static constexpr CoinSource COINS_DAILY_QUEST{"Daily Quest", "Complete Mission"};
    static constexpr CoinSource COINS_DAILY_REWARD{"Daily Reward", "Free"};
    static constexpr CoinSource COINS_BLOCK_MARK{"Block Mark", "Complete new target"};

    // What coins were spent on.
    static constexpr const char* USE_START_BLOCK = "Buy Start Block";
    static constexpr const char* USE_PREVIEW_BLOCK = "Buy Preview Block";
    static constexpr const char* USE_DOUBLE_BLOCK = "Buy Double Block In Game";
    static constexpr const char* USE_BACKGROUND = "Buy Background";
    static constexpr const char* USE_BLOCK_SKIN = "Buy Block Skins";

    // Where an ad was asked to show.
    static constexpr const char* AD_FREE_COIN_IN_SHOP = "Free Coin In Shop";
    static constexpr const char* AD_FREE_COIN_IN_HOME = "Free Coin In Home";
    static constexpr const char* AD_FREE_COIN_IN_GAME = "Free Coin In Game";
    static constexpr const char* AD_REVIVE = "Revive";
    static constexpr const char* AD_DOUBLE_BLOCK = "Get Double Block In Game";
    static constexpr const char* AD_NEW_BLOCK = "New Block In Game";
    static constexpr const char* AD_HIGHER_START_BLOCK = "Get Higher Block Start Game";
    static constexpr const char* AD_PREVIEW_BLOCK = "Get Preview Block Start Game";
    static constexpr const char* AD_NEW_GAME = "New Game";
    static constexpr const char* AD_CONTINUE_GAME = "Continue Game";

    static void Logo();
    static void LoadingStart(const char* openGame);
    static void LoadingComplete(float milliseconds);

    // count: runs begun while highestId was the highest block, this one included.
    static void LevelStart(GameMode mode, int highestId, const std::string& way, int count);
    static void LevelEnd(GameMode mode, int blockMarkId, const std::string& way, int seconds);
    // The value of a block id as the dashboards show it: "2" … "8192", then "16K" … "256K".
    static std::string LevelLabel(int blockId);

    // step 1 when the tutorial board is set up, 2 for each further block.
    static void TutorialStart(int step);
    static void TutorialEnd(int seconds);

    static void CoinGet(CoinSource from, int count, int balance);
    static void CoinUse(const char* useType, int price, int balance);
    static void CoinUse(const char* useType, ConsumePrice price, int balance);
    // How a price record is shown: "500 Coin", "3 Trophy".
    static std::string PriceText(ConsumePrice price);

    static void ItemGetDailyReward(RewardKey key, int amount, int charges);
    static void ItemGetPurchase(Skill skill, int amount, int charges);
    // total: the charges left, or the coin balance after paying.
    static void ItemUse(Skill skill, bool paidWithCoins, int total);

    static void BackgroundGetPurchase(int index, ConsumeType paidWith, int unlocked);
    static void BackgroundGetMilestone(int index, int unlocked);
    static void BackgroundUse(int index);
    static void BlockGet(int index, int unlocked);
    static void BlockUse(int index);

    static void Iaa(const char* adScene);
    // pack: the product's constant name ("PACK_1" …), empty for others.
    static void Iap(const std::string& pack);
};

}  // namespace Vexbrook
