#pragma once
#include <array>
#include <vector>
#include "game/data/StartBlockInfo.h"
#include "game/data/TournamentPrize.h"

namespace Vexbrook {

// The game's read-only view of its tunable values. Each property reads the remote setting's
// current value, so an activated fetch takes effect at once; only the start block prices are
// taken once, when GameConfig is first used in the process, and kept until the next start.
class GameConfig {
public:
    static constexpr const char* GAME_NAME = "Brickmoor";

    static const std::vector<StartBlockInfo>& ListStartBlockInfo();
    static const std::array<TournamentPrize, 10>& TournamentPrizes();

    static int CoinPerQuest();
    static int Life();
    static int PreviewBlockPrice();
    static const std::vector<int>& ComboScores();
    static const std::vector<int>& ComboCoins();
    static int IdSpawningDistance();
    static int InitialIdReceiveCoin();
    static int InitialCoinReward();
    static int MinEliminatedId();
    static int MaxEliminatedId();
    static int Over256KCoinReward();
    static const std::vector<int>& ItemRatios();
    static int CoinPerBlock();
    static int MinKey();
    static int MaxKey();
    static int PiggyCoinPerBlock();
    static int PiggyTimeInSeconds();
    static int PiggyBankLowerLimit();
    static int PiggyBankUpperLimit();
    static float StoneMoveDownSpeed();
    static float StoneMoveUpSpeed();
    static int MergeMoveUpCount();
    static int NormalMoveUpCount();
    static int XCoin();
    static int FreeCoin();
    static int FreeCoinTimeInSeconds();
    static int FreeSkill();
    static const std::vector<int>& SkillPrices();
    static bool IsShowingBanner();
    static int TournamentTime();
    static int RevivePrice();

private:
    struct Built;
    // The tables built on first use, for the running engine context.
    static const Built& Use();
    template <class T>
    static T Read(T (*getter)());
};

}  // namespace Vexbrook
