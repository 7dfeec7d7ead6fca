/*
 * Checks that the ledger files every coin change under the right source or use. It is attached to
 * the live game, and the changes come from played shots, popups or direct calls to the game
 * manager. Coins set past the game manager are unseen until Settle is told the total change.
 */
#include <gtest/gtest.h>
#include "game/data/DataManager.h"
#include "game/gameplay/GameManager.h"
#include "game/popup/PopupAutomation.h"
#include "game/sim/CoinLedger.h"
#include "services/cloud/RemoteSettings.h"
#include "support/game/PlayingSceneFixture.h"

namespace {
using Vexbrook::CoinSource;
using Vexbrook::CoinUse;

// The ledger on the real playing scene: each source is reached by the game's own code.
class CoinLedgerTest : public testing_support::PlayingSceneTest {
protected:
    CoinLedgerTest() {
        Vexbrook::RegisterPopupAutomation();
        ledger.Attach(game());
    }
    int Earned(CoinSource s) const { return ledger.Earned()[size_t(s)]; }
    int Spent(CoinUse u) const { return ledger.Spent()[size_t(u)]; }
    Vexbrook::CoinLedger ledger;
};

TEST_F(CoinLedgerTest, AComboStepAndACollectedCoinItemAreToldApart) {
    // Every combo step pays 7, an amount that cannot be mixed up with the 15 of the coin item. One
    // merge gives one step, so the two must show as 7 and 15.
    services::RemoteSettings::Instance().SetActiveValue("vexbrook_combo_coins", "7, 7, 7");
    Run("start classic\nclear-board\nplace 2 6 1 COIN\nhand 1\nshoot 2\nidle");
    EXPECT_EQ(Earned(CoinSource::Combos), 7);
    EXPECT_EQ(Earned(CoinSource::CoinItems), 15);
    EXPECT_EQ(Earned(CoinSource::Other), 0);
}

TEST_F(CoinLedgerTest, Two256KBlocksThatMeetPayAsABlast) {
    // An id stands for 2^(id+1), so 16 is 128K and 17 is 256K. The two 16s merge into a 17, which
    // then meets the one in column 1.
    Run("start classic\nclear-board\nplace 1 6 17\nplace 2 6 16\nhand 16\nshoot 2\nidle");
    EXPECT_EQ(Earned(CoinSource::Blasts256K), 600);
    EXPECT_EQ(Earned(CoinSource::Combos), 0);
}

TEST_F(CoinLedgerTest, ThePlainBlockMarkRewardIsTheBlockMarks) {
    // Two 256s, id 7, make the first 512. The frames give the reward popup time to offer its
    // button, and btnNoThanks takes the plain amount.
    Run("start classic\nclear-board\nplace 2 6 7\nhand 7\nshoot 2\nidle\nframes 200\npress "
        "btnNoThanks\nidle");
    EXPECT_EQ(Earned(CoinSource::BlockMark), 50) << "the reward of the first 512";
}

TEST_F(CoinLedgerTest, SpendingIsFiledUnderWhatTheBotPaysFor) {
    ledger.Paying(CoinUse::Revive, [this] { game().AddCoin(-200); });
    game().AddCoin(-300);
    EXPECT_EQ(Spent(CoinUse::Revive), 200);
    EXPECT_EQ(Spent(CoinUse::Skills), 300) << "in a run, the footer's purchases are the rest";
}

TEST_F(CoinLedgerTest, ChangesMadeBesideTheGameManagerSettleAsOther) {
    const int before = Vexbrook::DataManager::Instance().Coin();
    game().AddCoin(40);
    Vexbrook::DataManager::Instance().SetCoin(Vexbrook::DataManager::Instance().Coin() + 100);
    // The whole change is passed, 40 + 100 = 140. Other ends at 140 and not 180, so the 40 already
    // seen is not counted twice.
    ledger.Settle(Vexbrook::DataManager::Instance().Coin() - before);
    EXPECT_EQ(Earned(CoinSource::Other), 140);
}

}  // namespace
