/*
 * Serves the game's tunable values by forwarding each property to its RemoteConfigHelper getter.
 * Nearly all go through Read, which first calls Use so that the start block prices are fixed, and
 * then asks the getter afresh. The start block list and the prize table are the exceptions: one is
 * returned from Built, the other is a constant here.
 */
#include "game/data/GameConfig.h"

#include "engine/core/Engine.h"
#include "game/data/RemoteConfigHelper.h"

namespace Vexbrook {
namespace {
using R = RemoteConfigHelper;

// Rows are in rising order of their first value, which jumps from 4 to 11 and then 51, while the
// other two values fall. The row count is part of the type returned by TournamentPrizes(), so
// another row means changing the header too.
constexpr std::array<TournamentPrize, 10> kTournamentPrizes{{
    {1, 3000, 100},
    {2, 2000, 80},
    {3, 1000, 70},
    {4, 500, 50},
    {11, 400, 40},
    {51, 300, 30},
    {101, 200, 20},
    {301, 100, 10},
    {701, 50, 5},
    {1001, 30, 3},
}};
}  // namespace

// The prices are read by the member initializer, that is, when the object is created. Ids 7 to 11
// stand for 256 to 4096, each id doubling the one before, and each must stay beside the getter of
// its own block.
struct GameConfig::Built {
    std::vector<StartBlockInfo> startBlocks{
        {7, R::GetStartBlock256Price()},   {8, R::GetStartBlock512Price()},
        {9, R::GetStartBlock1024Price()},  {10, R::GetStartBlock2048Price()},
        {11, R::GetStartBlock4096Price()},
    };
};

const GameConfig::Built& GameConfig::Use() {
    return engine::Engine::Current().Single<Built>();
}

// Every property counts as a use, so whichever is read first fixes the start block prices.
template <class T>
T GameConfig::Read(T (*getter)()) {
    // Called only for its effect of creating Built; the result is not needed.
    Use();
    return getter();
}

const std::vector<StartBlockInfo>& GameConfig::ListStartBlockInfo() {
    return Use().startBlocks;
}
const std::array<TournamentPrize, 10>& GameConfig::TournamentPrizes() {
    // The table is constant, but reading it counts as a use like any other property.
    Use();
    return kTournamentPrizes;
}
int GameConfig::CoinPerQuest() {
    return Read(R::GetCoinPerQuest);
}
int GameConfig::Life() {
    return Read(R::GetLife);
}
int GameConfig::PreviewBlockPrice() {
    return Read(R::GetPreviewBlockPrice);
}
// For the lists, T is deduced as a const reference, so Read passes on the getter's own vector
// without a copy.
const std::vector<int>& GameConfig::ComboScores() {
    return Read(R::GetComboScores);
}
const std::vector<int>& GameConfig::ComboCoins() {
    return Read(R::GetComboCoins);
}
int GameConfig::IdSpawningDistance() {
    return Read(R::GetIdSpawningDistance);
}
int GameConfig::InitialIdReceiveCoin() {
    return Read(R::GetInitialIdReceiveCoin);
}
int GameConfig::InitialCoinReward() {
    return Read(R::GetInitialCoinReward);
}
int GameConfig::MinEliminatedId() {
    return Read(R::GetMinEliminatedId);
}
int GameConfig::MaxEliminatedId() {
    return Read(R::GetMaxEliminatedId);
}
int GameConfig::Over256KCoinReward() {
    return Read(R::GetOver256KCoinReward);
}
const std::vector<int>& GameConfig::ItemRatios() {
    return Read(R::GetItemRatios);
}
int GameConfig::CoinPerBlock() {
    return Read(R::GetCoinPerBlock);
}
int GameConfig::MinKey() {
    return Read(R::GetMinKey);
}
int GameConfig::MaxKey() {
    return Read(R::GetMaxKey);
}
int GameConfig::PiggyCoinPerBlock() {
    return Read(R::GetPiggyCoinPerBlock);
}
// DataManager adds this to the current epoch seconds when the bank reaches its lower limit, so a
// changed value affects only offers that start later.
int GameConfig::PiggyTimeInSeconds() {
    return Read(R::GetPiggyCoinInSeconds);
}
int GameConfig::PiggyBankLowerLimit() {
    return Read(R::GetPiggyBankLowerLimit);
}
int GameConfig::PiggyBankUpperLimit() {
    return Read(R::GetPiggyBankUpperLimit);
}
float GameConfig::StoneMoveDownSpeed() {
    return Read(R::GetStoneMoveDownSpeed);
}
float GameConfig::StoneMoveUpSpeed() {
    return Read(R::GetStoneMoveUpSpeed);
}
int GameConfig::MergeMoveUpCount() {
    return Read(R::GetMergeMoveUpCount);
}
int GameConfig::NormalMoveUpCount() {
    return Read(R::GetNormalMoveUpCount);
}
int GameConfig::XCoin() {
    return Read(R::GetXCoin);
}
int GameConfig::FreeCoin() {
    return Read(R::GetFreeCoin);
}
// Added to the current time at each free coin claim; a wait already running keeps its end time.
int GameConfig::FreeCoinTimeInSeconds() {
    return Read(R::GetFreeCoinTimeInSeconds);
}
int GameConfig::FreeSkill() {
    return Read(R::GetFreeSkill);
}
const std::vector<int>& GameConfig::SkillPrices() {
    return Read(R::GetSkillPrices);
}
bool GameConfig::IsShowingBanner() {
    return Read(R::GetIsShowingBanner);
}
int GameConfig::TournamentTime() {
    return Read(R::GetTournamentTime);
}
int GameConfig::RevivePrice() {
    return Read(R::GetRevivePrice);
}
}  // namespace Vexbrook
