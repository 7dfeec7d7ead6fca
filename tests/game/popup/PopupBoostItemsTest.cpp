/*
 * Drives the run set-up popup, where a start block and a preview of the next block can be taken
 * for coins or a video, and checks what the run then begins with. OpenSetup starts a fresh
 * showing, the tests act through buttons or call the handlers directly, and the outcome is read
 * from the balance, the board, the hand, the sounds and the sent events. The plain fixture marks
 * the first-time tour as done before the popup opens; BoostTourTest undoes that to follow the free
 * tour.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "RunSetupFixture.h"
#include "engine/store/PrefStore.h"
#include "engine/ui/Image.h"
#include "game/data/GameConfig.h"
#include "game/data/GameDataModel.h"
#include "game/gameplay/FooterManager.h"
#include "game/popup/PopupBoostItems.h"
#include "game/popup/StartBlockItem.h"
#include "game/ui/TransformUtils.h"

namespace runsetup_test {
namespace {
using nlohmann::json;
using Vexbrook::GameConfig;
using Vexbrook::GameState;
using Vexbrook::PopupBoostItems;
using Vexbrook::PopupKey;
using Scenes = std::vector<std::string>;

// The run set-up after its first-time tour, with coins to spend.
class PopupBoostItemsTest : public RunSetupTest {
protected:
    // Large enough to pay for row 2, or for row 1 together with the preview. The tests expect
    // Balance minus those prices, which would fail if a purchase were turned down for lack of
    // coins.
    static constexpr int Balance = 5000;
    PopupBoostItemsTest() {
        // Without this the first showing would be the free tour: prices would read Free and an
        // overlay would catch taps meant for the buttons.
        data().SetIsTutorialBoostDone(true);
        data().SetCoin(Balance);
    }
    PopupBoostItems& boost() { return Popup<PopupBoostItems>(PopupKey::BOOST_ITEMS); }
    engine::Node* Node(const std::string& name) { return Find(boost().Popup(), name); }
    Vexbrook::StartBlockItem& Row(int i) { return *boost().ListBlockItems()[size_t(i)]; }
    static int Price(int row) { return GameConfig::ListStartBlockInfo()[size_t(row)].Price; }
    static int BlockId(int row) { return GameConfig::ListStartBlockInfo()[size_t(row)].BlockId; }
    bool Interactable(const std::string& button) { return ButtonOf(boost().Popup(), button).interactable(); }
    std::string StartPrice() { return TextOf(Node("btnBuyStartBlock"), "txtPrice"); }
    std::string PreviewPrice() { return TextOf(Node("btnBuyPreviewBlock"), "txtPrice"); }
    bool Red(engine::Node* button) {
        // True for any colour but white: it tells payable from unpayable and does not check the
        // shade.
        auto* text = KeshCore::TransformUtils::GetRecursive<engine::Text>(button, "txtPrice");
        return text->color() != engine::Color::White();
    }
    // Opens a fresh set-up for a new run, as the home screen does.
    void OpenSetup() {
        // The reset comes before the popup opens, so a second round in the same test does not
        // start with what the previous run left behind.
        game().CloseAllPopups();
        game().ResetGame();
        Open(PopupKey::BOOST_ITEMS);
        Events();
        sounds.clear();
    }
    // Plays and waits for the run to begin.
    void Play() { Press("btnPlay"); }
};

TEST_F(PopupBoostItemsTest, TheRowsAreTheStartBlocksOnSale) {
    ASSERT_EQ(boost().ListBlockItems().size(), 5u);
    for (int i = 0; i < 5; ++i) {
        // A block of id n shows 2 to the power n + 1: row 0 has id 7, which is 256, and row 4 has
        // id 11, which is 4096.
        EXPECT_EQ(Row(i).BlockInfo().BlockId, 7 + i) << "256 up to 4096";
        EXPECT_EQ(Row(i).BlockInfo().Price, Price(i));
        auto* img = Row(i).Button()->node()->GetComponent<engine::Image>();
        EXPECT_EQ(img->sprite, board().GetBlockSprite(7 + i)) << i;
    }
}

TEST_F(PopupBoostItemsTest, AChoiceMovesUntilTheBlockIsTakenAndPlayStartsWithIt) {
    OpenSetup();
    EXPECT_FALSE(Interactable("btnBuyStartBlock"));
    EXPECT_FALSE(Interactable("btnWatchAdsStartBlock"));
    EXPECT_EQ(StartPrice(), "");
    // Calling the handlers directly tests their own guard against an empty choice, apart from the
    // disabled buttons.
    boost().OnBuyStartBlock();  // nothing chosen: nothing happens
    boost().OnWatchAdsStartBlock();
    EXPECT_EQ(data().Coin(), Balance);
    EXPECT_TRUE(AdScenes(Events()).empty());

    Press("btnBlock256");
    Press("btnBlock1024");
    EXPECT_TRUE(Interactable("btnBuyStartBlock"));
    EXPECT_TRUE(Interactable("btnWatchAdsStartBlock"));
    EXPECT_EQ(StartPrice(), std::to_string(Price(2)));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Row(i).GlowShown(), i == 2) << i;

    Press("btnBuyStartBlock");
    EXPECT_EQ(data().Coin(), Balance - Price(2));
    EXPECT_TRUE(Row(2).TickShown());
    EXPECT_FALSE(Interactable("btnBuyStartBlock"));
    EXPECT_EQ(sounds, (std::vector<std::string>{"purchase"}));
    EXPECT_EQ(ParamsOf(Events(), "g_coin_use"),
              (std::vector<json>{Params({{"g_coin_type", "Coin"},
                                         {"g_use_type", "Buy Start Block"},
                                         {"g_get_count", Price(2)},
                                         {"g_get_count_total", Balance - Price(2)}})}));

    // Taking the block fixes the choice. If row 4 could still be chosen, the run could begin with
    // a block other than the one paid for.
    boost().OnChooseBlock(4);  // taken: another row changes nothing
    EXPECT_EQ(boost().ChosenIndex(), 2);
    EXPECT_TRUE(Row(2).GlowShown());
    EXPECT_FALSE(Row(4).GlowShown());

    Play();
    EXPECT_EQ(HandId(), BlockId(2));
    EXPECT_EQ(board().BlockIdMark(), BlockId(2)) << "the run's first milestone starts from the start block";
    EXPECT_EQ(game().GameStatus(), GameState::IS_PLAYING);
    EXPECT_EQ(popups().ShownKey(), PopupKey::NONE);
}

TEST_F(PopupBoostItemsTest, AChosenButUntakenBlockOrNoneAtAllStartsWithTheLowestBlock) {
    // Choosing alone takes nothing: both passes must end with id 0 in the hand and an untouched
    // balance.
    for (bool choose : {false, true}) {
        OpenSetup();
        if (choose) boost().OnChooseBlock(3);
        Play();
        EXPECT_EQ(HandId(), 0) << choose;
        EXPECT_EQ(data().Coin(), Balance) << choose;
    }
}

TEST_F(PopupBoostItemsTest, CoinsSpentComeBackOnCloseButStaySpentOnPlay) {
    OpenSetup();
    boost().OnChooseBlock(1);
    Press("btnBuyStartBlock");
    Press("btnBuyPreviewBlock");
    EXPECT_EQ(data().Coin(), Balance - Price(1) - GameConfig::PreviewBlockPrice());
    EXPECT_EQ(boost().CoinSpent(), Price(1) + GameConfig::PreviewBlockPrice());

    Press("btnClose");
    EXPECT_EQ(data().Coin(), Balance);
    EXPECT_EQ(Vexbrook::GameDataModel::LoadCoin(), Balance) << "the refund is stored";
    EXPECT_NE(popups().ShownKey(), PopupKey::BOOST_ITEMS);
    EXPECT_TRUE(board().IsPreviewed()) << "a boost already applied is not taken back";

    // The refund restored the full balance, so this round starts from Balance again and ends short
    // of just the start block's price.
    OpenSetup();
    EXPECT_EQ(boost().CoinSpent(), 0) << "each showing counts its own spending";
    boost().OnChooseBlock(1);
    Press("btnBuyStartBlock");
    Play();
    EXPECT_EQ(data().Coin(), Balance - Price(1));
}

TEST_F(PopupBoostItemsTest, PricesAreRedExactlyWhileTheBalanceCannotPayAndShortBuysChargeNothing) {
    const int preview = GameConfig::PreviewBlockPrice();
    // One coin short of both: the balance covers row 0 or the preview, but not the two together.
    // With prices of 100 and 50, say, it would be 149, and buying the preview would leave 99, one
    // less than row 0 costs.
    data().SetCoin(Price(0) + preview - 1);
    OpenSetup();
    EXPECT_EQ(PreviewPrice(), std::to_string(preview));
    EXPECT_FALSE(Red(Node("btnBuyPreviewBlock")));
    boost().OnChooseBlock(0);
    EXPECT_FALSE(Red(Node("btnBuyStartBlock")));
    boost().OnChooseBlock(4);
    EXPECT_TRUE(Red(Node("btnBuyStartBlock"))) << "4096 costs more than the balance";
    boost().OnChooseBlock(0);

    Press("btnBuyPreviewBlock");
    EXPECT_TRUE(Red(Node("btnBuyStartBlock"))) << "recoloured against the balance left";
    sounds.clear();
    Press("btnBuyStartBlock");
    EXPECT_EQ(data().Coin(), Price(0) - 1);
    EXPECT_FALSE(Row(0).TickShown());
    EXPECT_TRUE(Interactable("btnBuyStartBlock")) << "still on offer";
    EXPECT_EQ(sounds, (std::vector<std::string>{"not-enough-coin"}));
    EXPECT_TRUE(ParamsOf(Events(), "g_coin_use").size() == 1) << "only the preview was bought";

    // One coin below the preview's own price. The preview was bought in the first half, so the
    // false IsPreviewed below also shows that a new set-up does not carry it over.
    data().SetCoin(preview - 1);
    OpenSetup();
    EXPECT_TRUE(Red(Node("btnBuyPreviewBlock")));
    Press("btnBuyPreviewBlock");
    EXPECT_FALSE(board().IsPreviewed());
    EXPECT_TRUE(Interactable("btnBuyPreviewBlock"));
}

TEST_F(PopupBoostItemsTest, TheTakenPreviewShowsTheNextBlockAllRunAndCountsForTheQuest) {
    OpenSetup();
    Press("btnBuyPreviewBlock");
    EXPECT_TRUE(Find(Node("PreviewBlock"), "Glow")->activeSelf());
    EXPECT_TRUE(Find(Node("PreviewBlock"), "Tick")->activeSelf());
    EXPECT_FALSE(Interactable("btnBuyPreviewBlock"));
    EXPECT_FALSE(Interactable("btnWatchAdsPreviewBlock"));
    Play();
    EXPECT_TRUE(board().IsPreviewed());
    EXPECT_EQ(game().FooterManager()->ShownBlockNumber(), board().GetBlockValue(board().NextId()));

    OpenSetup();
    EXPECT_FALSE(Find(Node("PreviewBlock"), "Tick")->activeSelf()) << "offered again for the next run";
    EXPECT_TRUE(Interactable("btnBuyPreviewBlock"));
}

TEST_F(PopupBoostItemsTest, AWatchedVideoSuppressesTheNewGameInterstitialForThatShowingOnly) {
    struct Case {
        const char* name;
        const char* video;  // the button pressed, or nullptr
        bool earned;
        Scenes scenes;
    };
    // The order matters: the first showing earns a video and so plays without the New Game ad, and
    // the second must get that ad again. In the last case the video is opened but earns nothing,
    // so both scenes appear.
    const Case cases[] = {
        {"start block video", "btnWatchAdsStartBlock", true, {"Get Higher Block Start Game"}},
        {"coins only", nullptr, false, {"New Game"}},
        {"preview video", "btnWatchAdsPreviewBlock", true, {"Get Preview Block Start Game"}},
        {"video closed early", "btnWatchAdsStartBlock", false, {"Get Higher Block Start Game", "New Game"}},
    };
    for (const Case& c : cases) {
        OpenSetup();
        // Row 0 is chosen in each case, also when just the preview is taken. That run still begins
        // with id 0, because the chosen row was not paid for.
        boost().OnChooseBlock(0);
        if (c.video) Press(c.video);
        if (c.earned) EarnTheVideo();
        if (!c.video) {
            Press("btnBuyStartBlock");
            Press("btnBuyPreviewBlock");
        }
        Play();
        EXPECT_EQ(AdScenes(Events()), c.scenes) << c.name;
        // The start block is held if it was bought, which happens in the case without a video, or
        // if its own video was earned. An earned preview video does not count.
        const bool startBlock = !c.video || (c.earned && std::string(c.video) == "btnWatchAdsStartBlock");
        EXPECT_EQ(HandId(), startBlock ? BlockId(0) : 0) << c.name;
    }
}

TEST_F(PopupBoostItemsTest, AVideoRewardAfterTheSetUpClosedGivesNoStartBlock) {
    OpenSetup();
    boost().OnChooseBlock(2);
    Press("btnWatchAdsStartBlock");
    // The popup closes between the request for the video and its reward, so the reward arrives
    // when no showing is left to receive it.
    Press("btnClose");
    EarnTheVideo();
    EXPECT_FALSE(Row(2).TickShown());
    EXPECT_FALSE(boost().IsWatchedAds());
}

TEST_F(PopupBoostItemsTest, PlaySendsTheRunStartWithThePlayCountAtTheHighestBlock) {
    // 13 is the id of the 16K block. Four runs are already counted at it, so this play must be
    // sent and stored as the fifth.
    engine().Single<engine::PrefStore>().SetInt(Vexbrook::GameManager::KeyHighestBlockID, 13);
    engine().Single<engine::PrefStore>().SetInt("pref_play_times_13", 4);
    data().SetGameMode(Vexbrook::GameMode::SPEED);
    OpenSetup();
    // Called directly instead of through Play(), which waits for the run to begin: by then the
    // engine time would have moved past the moment stored in m_timer.
    boost().OnPlay();
    EXPECT_FLOAT_EQ(game().m_timer, float(engine().time().time)) << "the run's clock starts at play";
    EXPECT_EQ(ParamsOf(Events(), "g_level_start"), (std::vector<json>{Params({{"g_level_type", "SPEED"},
                                                                              {"g_level_id", 13},
                                                                              {"g_level_id_str", "16K"},
                                                                              {"g_level_way", "New Run"},
                                                                              {"g_level_count", 5}})}));
    EXPECT_EQ(game().GetLevelCount(13), 5);
}

TEST_F(PopupBoostItemsTest, TheAdsFreeOfferIsOffOnceAdsAreRemoved) {
    OpenSetup();
    EXPECT_TRUE(Interactable("btnAdsFree"));
    Play();
    data().SetIsRemovedAds(true);
    OpenSetup();
    EXPECT_FALSE(Interactable("btnAdsFree"));
}

// ---------------------------------------------------------------- the first-time tour

class BoostTourTest : public PopupBoostItemsTest {
protected:
    // Runs after the base constructor and overrides what it set. With no coins at all, a take
    // during the tour can succeed only by being free.
    BoostTourTest() {
        data().SetIsTutorialBoostDone(false);
        data().SetCoin(0);
    }
    // The arrow stands left of target, level with it, 15 apart, in target's parent.
    void ExpectArrowAt(engine::Node* target, const char* step) {
        engine::Node* arrow = boost().Arrow();
        ASSERT_TRUE(arrow->activeInHierarchy()) << step;
        // Local positions can be compared only between children of the same parent, so this has to
        // hold before the arithmetic below means anything.
        ASSERT_EQ(arrow->parent(), target->parent()) << step;
        // Both positions are taken as centres, so half of each width lies between them before the
        // gap. A target at x 100 and 200 wide, with an arrow 50 wide, puts the arrow at 100 - 125
        // - 15 = -40.
        const float expected = target->localPosition().x - (target->rectSize().x + arrow->rectSize().x) / 2 -
                               PopupBoostItems::ArrowGap;
        EXPECT_FLOAT_EQ(arrow->localPosition().x, expected) << step;
        EXPECT_FLOAT_EQ(arrow->localPosition().y, target->localPosition().y) << step;
        // The target needs a canvas of its own that sorts above the popup's root canvas; that is
        // what lifts it over the overlay and lets taps reach it.
        auto* layer = target->GetComponent<engine::Canvas>();
        ASSERT_NE(layer, nullptr) << step;
        EXPECT_TRUE(layer->overrideSorting) << step;
        EXPECT_GT(layer->sortingOrder(), engine::Canvas::Of(boost().Popup())->rootCanvas()->sortingOrder())
            << step;
    }
};

TEST_F(BoostTourTest, TheFirstShowingIsAFreeTourThatTheArrowLeadsThroughTheOverlay) {
    OpenSetup();
    EXPECT_TRUE(data().IsTutorialBoostDone());
    EXPECT_TRUE(Vexbrook::GameDataModel::LoadIsTutorialBoostDone()) << "stored as soon as the tour opens";
    EXPECT_TRUE(boost().TutorialShown());
    EXPECT_EQ(PreviewPrice(), "Free");
    ExpectArrowAt(Node("ScrollView"), "the list");

    Tap(Node("btnClose"));  // under the overlay: the tap does not reach it
    EXPECT_EQ(popups().ShownKey(), PopupKey::BOOST_ITEMS);
    Tap(Row(1).Button()->node());  // the list is lifted above it
    EXPECT_EQ(boost().ChosenIndex(), 1);
    EXPECT_EQ(StartPrice(), "Free");
    ExpectArrowAt(Node("btnBuyStartBlock"), "the start block's buy button");

    Tap(Node("btnBuyStartBlock"));
    EXPECT_TRUE(Row(1).TickShown());
    EXPECT_EQ(data().Coin(), 0);
    EXPECT_EQ(ParamsOf(Events(), "g_coin_use"), (std::vector<json>{Params({{"g_coin_type", "Coin"},
                                                                           {"g_use_type", "Buy Start Block"},
                                                                           {"g_get_count", Price(1)},
                                                                           {"g_get_count_total", 0}})}))
        << "sent with the list price";
    ExpectArrowAt(Node("btnBuyPreviewBlock"), "the preview's buy button");

    Tap(Node("btnBuyPreviewBlock"));
    EXPECT_EQ(data().Coin(), 0);
    EXPECT_TRUE(board().IsPreviewed());
    ExpectArrowAt(Node("btnPlay"), "play");

    Tap(Node("btnPlay"));
    EXPECT_FALSE(boost().TutorialShown());
    EXPECT_FALSE(boost().Arrow()->activeSelf());
    EXPECT_EQ(HandId(), BlockId(1));
    EXPECT_EQ(game().GameStatus(), GameState::IS_PLAYING);

    // Coins are needed now: this second showing charges normal prices, and an empty balance would
    // turn the purchase down.
    data().SetCoin(Balance);
    OpenSetup();
    EXPECT_FALSE(boost().TutorialShown()) << "the tour runs once";
    EXPECT_EQ(PreviewPrice(), std::to_string(GameConfig::PreviewBlockPrice()));
    boost().OnChooseBlock(1);
    EXPECT_EQ(StartPrice(), std::to_string(Price(1)));
    Press("btnBuyStartBlock");
    EXPECT_EQ(data().Coin(), Balance - Price(1)) << "and its boosts are free only then";
}

TEST_F(BoostTourTest, ATourLeftByClosingThePopupIsNotGivenAgain) {
    OpenSetup();
    // Called directly because btnClose lies under the tour's overlay, where a tap does not reach
    // it.
    boost().OnClose();
    Run("idle");
    data().SetCoin(Balance);
    OpenSetup();
    EXPECT_FALSE(boost().TutorialShown());
    EXPECT_FALSE(boost().Arrow()->activeSelf());
    EXPECT_EQ(PreviewPrice(), std::to_string(GameConfig::PreviewBlockPrice()));
}

}  // namespace
}  // namespace runsetup_test
