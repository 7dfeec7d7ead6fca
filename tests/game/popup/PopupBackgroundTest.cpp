/*
 * Drives the backgrounds popup in the playing scene and checks the scene's picture, the item
 * markers, the hint line, payments and analytics events. A choice moves the stored index, the
 * markers and the picture at once, then a copy of the old picture fades out for a second while the
 * popups take no touches, so tests step frames or run idle before they tap again. Taking the
 * events empties the list, so each comparison covers only what happened since the last one. The
 * milestone tests reach the same change through a merge in a real run.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <cmath>
#include <string>
#include <vector>
#include "CosmeticsFixture.h"
#include "MilestonePopupFixture.h"
#include "engine/render/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/popup/PopupAchivement.h"
#include "game/popup/PopupBackground.h"
#include "game/popup/TypingHint.h"
#include "game/ui/MyScrollView.h"
#include "game/ui/TransformUtils.h"

namespace cosmetics_test {
namespace {
using nlohmann::json;
using Vexbrook::Cosmetics;
using Vexbrook::PopupBackground;
using Vexbrook::PopupKey;
// Waits are written as parts of a second: Fps / 2 + 2 is 32 frames, half a second and two frames
// to get past its end.
constexpr int Fps = 60;

class PopupBackgroundTest : public CosmeticsSceneTest {
protected:
    // Looked up on each call, since Relaunch builds the scene anew and a reference kept across it
    // would point into the old one.
    PopupBackground& popup() { return Popup<PopupBackground>(PopupKey::BACKGROUND); }
    // The index is the background's id and is not checked here; the list holds 20 items, so it
    // must be 0 to 19.
    const PopupBackground::ItemModel& Item(int index) { return popup().ListItem()[size_t(index)]; }
    engine::SpritePtr Picture(int index) { return Vexbrook::CosmeticSprites::Backgrounds()[size_t(index)]; }
    // Null while no fade runs, which is how the tests tell whether a change of picture has started
    // or ended one.
    engine::Node* FadeCopy() { return game().node()->parent()->Find("BackgroundFade"); }
    bool InputBlocked() { return !popups().GroupHolder->blocksRaycasts; }
    engine::Text& Hint() {
        return *KeshCore::TransformUtils::GetRecursive<engine::Text>(popup().Popup(), "txtRequire");
    }
    engine::Node& HintIcon() {
        return *KeshCore::TransformUtils::GetTransformRecursive(popup().Popup(), "icBlockRequired");
    }
    bool HintShown() { return Shows(Hint().node()->parent()); }
    // True only when both markers are shown and the select button is hidden. An item with just one
    // of them out of step counts as not selected, so a false result alone does not prove that its
    // markers are gone.
    bool IsSelected(int index) {
        const auto& item = Item(index);
        return Shows(item.Selected) && Shows(item.icSelected) && !Shows(item.btnSelect);
    }
    // Gives ownership only: the chosen index stays, and the tests below expect no analytics event
    // from it.
    void Own(int index) { Cosmetics::UnlockBackground(index); }
    // A real touch at the middle of the node, through whatever lies over it.
    void Tap(engine::Node* n) {
        // The script takes canvas coordinates, so the node's world position is converted first,
        // and one frame is run for the touch to be handled. Unlike Press on the button itself, the
        // touch can be stopped by the blocked group or by a node lying on top.
        engine::Vec2 at = engine::Canvas::Of(n)->WorldToCanvas(n->position().xy());
        Run(fmt::format("tap-ui {} {}\nframes 1", at.x, at.y));
    }
};

TEST_F(PopupBackgroundTest, TheSceneStartsOnTheChosenBackgroundAndAChoiceNamingNoneShowsTheFirst) {
    EXPECT_EQ(prefs().GetString("pref_backgrounds_unlocked"), R"({"Values":[0]})");
    EXPECT_EQ(SceneBackground().sprite, Picture(0));
    EXPECT_EQ(popup().ListItem().size(), 20u);

    Own(5);
    // This changes the stored choice without redrawing the scene, so the relaunch is needed before
    // the picture and markers can be checked.
    data().SetIndexBackground(5);
    Relaunch();
    EXPECT_EQ(SceneBackground().sprite, Picture(5));
    EXPECT_TRUE(IsSelected(5));
    EXPECT_FALSE(IsSelected(0));

    // 99 is past the last of the 20 backgrounds, so the start falls back to item zero for both the
    // picture and the marker.
    data().SetIndexBackground(99);
    Relaunch();
    EXPECT_EQ(SceneBackground().sprite, Picture(0));
    EXPECT_TRUE(IsSelected(0));
}

TEST_F(PopupBackgroundTest, AMilestoneUncoversAndFadesToItsBackgroundOnceWhileThePopupIsClosed) {
    ASSERT_EQ(Shown(), PopupKey::NONE);
    // The second argument says whether the new background is also chosen. With true it becomes the
    // scene's picture at once; with false, as for 3 further down, it is only owned.
    EXPECT_TRUE(Cosmetics::UnlockNextBackground(2, true));
    EXPECT_FALSE(Shows(Item(2).Lock)) << "uncovered for the next opening";
    EXPECT_TRUE(IsSelected(2));
    EXPECT_FALSE(IsSelected(0));
    EXPECT_EQ(SceneBackground().sprite, Picture(2));
    // The old picture lies over the new one and fades out over a second, with the popups deaf.
    ASSERT_NE(FadeCopy(), nullptr);
    // This pointer is good only while the fade runs; the copy is gone once the second has passed,
    // so it is not used after that.
    auto* copy = FadeCopy()->GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(copy->sprite, Picture(0));
    EXPECT_GT(copy->sortingOrder(), SceneBackground().sortingOrder());
    EXPECT_TRUE(InputBlocked());
    StepFrames(Fps / 2);
    // 30 of 60 frames leave the alpha near 0.5, and the tolerance of 0.15 allows for about nine
    // frames either way.
    EXPECT_NEAR(copy->color().a, 0.5f, 0.15f);
    EXPECT_TRUE(InputBlocked());
    StepFrames(Fps / 2 + 2);
    EXPECT_EQ(FadeCopy(), nullptr);
    EXPECT_FALSE(InputBlocked());
    // The order matters in this comparison: the use is reported before the get. The total of 2 is
    // item zero and the new background.
    EXPECT_EQ(Events(), (json{Event("game", "g_background_use", {{"g_background_id", "2"}}),
                              Event("game", "g_background_get",
                                    {{"g_background_id", "2"},
                                     {"g_get_scene", "Redeem"},
                                     {"g_get_source", "Top-up"},
                                     {"g_get_count_total", 2}})}));
    json dump = Dump();
    EXPECT_EQ(dump["backgroundIndex"], 2);
    EXPECT_EQ(dump["backgroundsUnlocked"], json({0, 2}));

    // Earned again, it changes nothing; earned on the way to a higher block, it is only owned.
    EXPECT_FALSE(Cosmetics::UnlockNextBackground(2, true));
    EXPECT_EQ(FadeCopy(), nullptr);
    EXPECT_TRUE(Cosmetics::UnlockNextBackground(3, false));
    EXPECT_FALSE(Shows(Item(3).Lock));
    EXPECT_EQ(data().IndexBackground(), 2);
    EXPECT_EQ(FadeCopy(), nullptr);
    // The repeated unlock of 2 sends nothing, so the single event belongs to background 3, which
    // is owned but not put to use.
    EXPECT_EQ(Events().size(), 1u);
}

TEST_F(PopupBackgroundTest, ChoosingOneMovesTheMarkersAndTheFadeHoldsTapsUntilItEnds) {
    Own(1);
    Own(8);
    Open(PopupKey::BACKGROUND);
    Tap(Item(1).btnSelect->node());
    EXPECT_TRUE(IsSelected(1));
    EXPECT_FALSE(IsSelected(0));
    EXPECT_EQ(data().IndexBackground(), 1);
    EXPECT_EQ(Events(), json::array({Event("game", "g_background_use", {{"g_background_id", "1"}})}));
    // 20 frames are a third of the fade, so the next tap lands while the popups are still blocked.
    // Item zero is owned, so only the block can stop it from being chosen.
    StepFrames(Fps / 3);
    Tap(Item(0).btnSelect->node());
    EXPECT_EQ(data().IndexBackground(), 1) << "a tap during the fade does nothing";
    // A choice made in code meanwhile (a milestone) fades again from the picture shown now.
    popup().OnChangeBackground(8);
    StepFrames(1);
    ASSERT_NE(FadeCopy(), nullptr);
    EXPECT_EQ(FadeCopy()->GetComponent<engine::SpriteRenderer>()->sprite, Picture(1));
    // More than 20 frames of the first fade have passed, which would leave its copy at about 0.6.
    // An alpha above 0.9 together with picture 1 shows that a new fade has begun.
    EXPECT_GT(FadeCopy()->GetComponent<engine::SpriteRenderer>()->color().a, 0.9f);
    Run("idle");
    EXPECT_EQ(FadeCopy(), nullptr);
    EXPECT_FALSE(InputBlocked());
    EXPECT_EQ(SceneBackground().sprite, Picture(8));
    EXPECT_TRUE(IsSelected(8));
    EXPECT_FALSE(IsSelected(1));
    // Locked, the select button lies under the unlock button: a tap there explains instead.
    Tap(Item(2).btnUnlock->node());
    EXPECT_TRUE(HintShown());
    EXPECT_EQ(data().IndexBackground(), 8);
    // And a background not owned is never chosen.
    popup().OnChangeBackground(9);
    EXPECT_EQ(data().IndexBackground(), 8);
}

TEST_F(PopupBackgroundTest, BuyingWithTooFewCoinsOpensTheShopAndTheShopComesBack) {
    // One coin short of the 1000 that background 8 costs, so this is the nearest refusal.
    data().SetCoin(999);
    Open(PopupKey::BACKGROUND);
    Item(8).btnBuy->Press();
    Run("idle");
    EXPECT_EQ(Shown(), PopupKey::SHOP);
    EXPECT_EQ(popups().GetPopup(PopupKey::SHOP)->PopupAfterClose, PopupKey::BACKGROUND);
    EXPECT_FALSE(Cosmetics::BackgroundIsUnlocked(8));
    EXPECT_EQ(data().Coin(), 999);
    Run("press btnClose\nidle");
    EXPECT_EQ(Shown(), PopupKey::BACKGROUND);
    // Back from the shop, closing goes home as usual.
    Run("press btnClose\nidle");
    EXPECT_EQ(Shown(), PopupKey::HOME);
    // Neither the refused purchase nor the trip to the shop and back sends an event.
    EXPECT_EQ(Events(), json::array());
}

TEST_F(PopupBackgroundTest, BuyingWithCoinsPaysUncoversAndRecoloursTheOtherCoinPrices) {
    // Exactly the price, so the purchase leaves 0 coins. Background 11, also priced in coins, is
    // affordable before it and must turn red after it without the popup being opened again.
    data().SetCoin(1000);
    Open(PopupKey::BACKGROUND);
    EXPECT_FALSE(IsRed(Item(11).txtPrice));
    Item(8).btnBuy->Press();
    EXPECT_EQ(data().Coin(), 0);
    EXPECT_TRUE(Cosmetics::BackgroundIsUnlocked(8));
    EXPECT_FALSE(Shows(Item(8).Lock));
    EXPECT_TRUE(IsRed(Item(11).txtPrice));
    EXPECT_EQ(data().IndexBackground(), 0) << "a bought background waits to be chosen";
    // The get is reported before the payment, and the total in the payment event is the balance
    // left, here 0, not the sum spent.
    EXPECT_EQ(Events(), (json{Event("game", "g_background_get",
                                    {{"g_background_id", "8"},
                                     {"g_get_scene", "Purchase"},
                                     {"g_get_source", "Coin"},
                                     {"g_get_count_total", 2}}),
                              Event("game", "g_coin_use",
                                    {{"g_coin_type", "Coin"},
                                     {"g_use_type", "Buy Background"},
                                     {"g_get_count", "1000 Coin"},
                                     {"g_get_count_total", 0}})}));
}

TEST_F(PopupBackgroundTest, TrophyPricesAreRecolouredAfterABuyAndTooFewTrophiesAreExplained) {
    const std::vector<int> trophyPriced = {7, 9, 10, 12, 16, 18};
    // Exactly the price of background 7. None of the trophy prices is red at 100, so none is
    // higher, and all of them must be red once the balance is 0.
    data().SetTrophy(100);
    // Plenty of coins keep the price of 8 affordable throughout, so it would turn red only if the
    // recolouring mixed up the two currencies.
    data().SetCoin(5000);
    Open(PopupKey::BACKGROUND);
    for (int index : trophyPriced) EXPECT_FALSE(IsRed(Item(index).txtPrice)) << index;
    Item(7).btnBuy->Press();
    EXPECT_EQ(data().Trophy(), 0);
    EXPECT_FALSE(Shows(Item(7).Lock));
    for (int index : trophyPriced) EXPECT_TRUE(IsRed(Item(index).txtPrice)) << index;
    EXPECT_FALSE(IsRed(Item(8).txtPrice)) << "coin prices keep their colour";
    EXPECT_EQ(Events(), json::array({Event("game", "g_background_get",
                                           {{"g_background_id", "7"},
                                            {"g_get_scene", "Purchase"},
                                            {"g_get_source", "Trophy"},
                                            {"g_get_count_total", 2}})}));

    // No trophies are left by now. Where missing coins open the shop, missing trophies keep this
    // popup up and type a hint.
    Item(9).btnBuy->Press();
    EXPECT_TRUE(HintShown());
    StepFrames(Fps / 2);
    const std::string typed = Hint().text;
    const std::string line = Vexbrook::CosmeticsPopup::TEXT_COLLECT_TROPHY;
    EXPECT_GT(typed.size(), 5u);
    EXPECT_LT(typed.size(), line.size());
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the text so far is a prefix of the whole line.
    EXPECT_EQ(line.rfind(typed, 0), 0u) << typed;
    StepFrames(Fps / 2 + 2);
    EXPECT_EQ(Hint().text, line);
    EXPECT_FALSE(HintIcon().activeSelf());
    // The finished line stays for about three seconds and then hides by itself, with no touch
    // needed.
    StepFrames(3 * Fps + 2);
    EXPECT_FALSE(HintShown());
    EXPECT_FALSE(Cosmetics::BackgroundIsUnlocked(9));
    EXPECT_EQ(Shown(), PopupKey::BACKGROUND);
}

TEST_F(PopupBackgroundTest, AnEarnedBackgroundTellsWhichBlockEarnsItInTheChosenSkin) {
    Open(PopupKey::BACKGROUND);
    EXPECT_FALSE(HintShown());
    // A background earned by a block has no price, so its buy button is hidden and the unlock
    // button only explains.
    EXPECT_FALSE(Shows(Item(3).btnBuy));
    Item(3).btnUnlock->Press();
    StepFrames(Fps);
    EXPECT_EQ(Hint().text, PopupBackground::TEXT_REQUIRE);
    EXPECT_TRUE(Shows(&HintIcon()));
    // Background 3 is the 32K's: block id 14.
    EXPECT_EQ(HintIcon().GetComponent<engine::Image>()->sprite,
              Popup<Vexbrook::PopupAchivement>(PopupKey::ACHIEVEMENT).ListBlockSprs()[14]);
    // The icon follows the words, inside the panel.
    const float textRight =
        Hint().node()->anchoredPosition().x - Hint().node()->rectSize().x / 2 + Hint().preferredWidth();
    // The text box is positioned by its middle, so half its width is taken off to find the left
    // edge, and the width of the words is added from there.
    EXPECT_GT(HintIcon().anchoredPosition().x, textRight);
    EXPECT_LT(HintIcon().anchoredPosition().x + HintIcon().rectSize().x / 2, 440);
}

TEST_F(PopupBackgroundTest, ThePagedListOpensOnThePageOfTheChosenBackground) {
    Own(13);
    data().SetIndexBackground(13);
    Relaunch();
    for (int reopen = 0; reopen < 2; ++reopen) {
        Open(PopupKey::BACKGROUND);
        Vexbrook::MyScrollView& pages = *popup().ScrollView();
        // The 20 backgrounds fill five pages of four, so number 13 is on page 13 / 4 = 3, counted
        // from zero.
        EXPECT_EQ(pages.curIndex, 3);
        EXPECT_NEAR(pages.content->localPosition().x, pages.listPosition[3].x, 0.5f);
        EXPECT_TRUE(IsSelected(13));
        // The bar's marker sits on the fourth of its five dots.
        engine::Node* marker = KeshCore::TransformUtils::GetTransformRecursive(popup().Popup(), "imgSelect");
        // The dots are 80 apart around the centre, so page 3 is at (3 - 2) * 80 = 80 and page 0 at
        // -160.
        EXPECT_NEAR(marker->anchoredPosition().x, 80, 1);
        // Paged away and closed, it opens on the chosen page again.
        pages.LefpToStage(0);
        StepFrames(Fps);
        EXPECT_NEAR(marker->anchoredPosition().x, -160, 1);
        game().CloseAllPopups();
        StepFrames(1);
    }
}

// The block-mark popup in a real run: a new high block earns its background there.
class MilestoneBackgroundTest : public milestone_test::MilestonePopupTest {
protected:
    // The base class has already started a classic run and taken its events; this adds the
    // cosmetics fields that Dump is asked for below.
    MilestoneBackgroundTest() { Vexbrook::RegisterCosmeticsAutomation(); }
};

TEST_F(MilestoneBackgroundTest, TheFirst16KEarnsBackgroundTwoAndFadesToItOnce) {
    const auto& scene = *game().node()->parent();
    auto& background = *scene.Find("Background")->GetComponent<engine::SpriteRenderer>();
    const auto pictures = Vexbrook::CosmeticSprites::Backgrounds();
    // A shot of id 12 into one neighbour of id 12 makes id 13, the 16K, which beats the run's
    // highest block of 12.
    ShootInto(12, 12, 1);
    ASSERT_EQ(Shown(), PopupKey::BLOCK_MARK);
    json dump = Dump();
    EXPECT_EQ(dump["backgroundsUnlocked"], json({0, 2}));
    EXPECT_EQ(dump["backgroundIndex"], 2);
    EXPECT_EQ(background.sprite, pictures[2]);
    const json events = Events();
    EXPECT_NE(EventNamed(events, "g_background_use"), nullptr);
    // The parameters are pairs in a fixed order, so index 2 is the source, after the id and the
    // scene.
    EXPECT_EQ(EventNamed(events, "g_background_get")["params"][2], json({"g_get_source", "Top-up"}));
    StepFrames(Fps + 2);
    EXPECT_EQ(scene.Find("BackgroundFade"), nullptr);

    // Another background is chosen first, so that a wrong return to 2 would show. The new run
    // again starts with 12 as its highest block, so the 16K is a milestone again, but its
    // background is already owned.
    Cosmetics::UnlockBackground(5);
    data().SetIndexBackground(5);
    ShootInto(12, 12, 1);
    EXPECT_EQ(Dump()["backgroundsUnlocked"], json({0, 2, 5}));
    EXPECT_EQ(data().IndexBackground(), 5) << "made again, the 16K changes nothing";
    EXPECT_EQ(scene.Find("BackgroundFade"), nullptr);
    EXPECT_EQ(EventNamed(Events(), "g_background_get"), nullptr);
}

TEST_F(MilestoneBackgroundTest, TheBlockMarkShortcutOpensTheBackgroundsAndClosingThemGoesBack) {
    ShootInto(7, 7, 1);
    ASSERT_EQ(Shown(), PopupKey::BLOCK_MARK);
    ButtonOf(Popup<Vexbrook::BasePopup>(PopupKey::BLOCK_MARK).Popup(), "btnBackground").Press();
    Run("idle");
    ASSERT_EQ(Shown(), PopupKey::BACKGROUND);
    Run("press btnClose\nidle");
    EXPECT_EQ(Shown(), PopupKey::BLOCK_MARK);
    // The way back is used up by one closing, so a later opening of the backgrounds does not
    // return to the block mark.
    EXPECT_EQ(popups().GetPopup(PopupKey::BACKGROUND)->PopupAfterClose, PopupKey::NONE);
}

}  // namespace
}  // namespace cosmetics_test
