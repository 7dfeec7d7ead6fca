/*
 * Drives the playing scene on a headless backend with short command scripts, then judges the
 * result by drawn pixels, world rectangles, measured text widths and the control a tap would hit.
 * The base fixture opens the screen once and lends its lookup, drawing and hit-test helpers to the
 * tests; the banner fixture adds an ad service and waits until the banner is up. A pixel is read
 * from the backend's frame, so a test draws before it looks at one. Sizes come in three scales:
 * canvas units, screen pixels at half of them, and world units for positions and boxes.
 */
#include <gtest/gtest.h>
#include <array>
#include <cmath>
#include <string>
#include <vector>
#include "engine/assets/Templates.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Settings.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/ads/AdServiceManager.h"
#include "game/ads/AdsController.h"
#include "game/data/DataManager.h"
#include "game/effects/SkillPickHint.h"
#include "game/gameplay/BlockController.h"
#include "game/gameplay/BoardManager.h"
#include "game/gameplay/FooterManager.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/HeaderManager.h"
#include "game/popup/PopupBlockMark.h"
#include "game/tournament/TournamentItem.h"
#include "game/ui/TextFit.h"
#include "services/device/StandInAutomation.h"
#include "support/game/PopupSceneFixture.h"

namespace {
using Vexbrook::Point;
using Vexbrook::PopupKey;
using Vexbrook::SkillStatus;

// What a player sees of the playing scene, drawn as the headless screenshot draws it (540x960,
// and a strip below while a banner is shown). Pictures go to the test's temp folder for a look.
class ScreenFitTest : public testing_support::PopupSceneTest {
protected:
    ScreenFitTest() {
        services::RegisterServiceAutomation();
        screen.Open(engine());
    }
    Vexbrook::FooterManager& footer() { return *game().FooterManager(); }
    engine::Node* Widget(const std::string& name) { return Find(game().node()->root(), name); }
    engine::Color Pixel(int x, int y) { return screen.frame().PixelAt(x, y); }
    void Draw(const std::string& name) {
        ASSERT_TRUE(screen.Screenshot(testing::TempDir() + "screen-fit-" + name + ".png"));
    }
    // The top control under the middle of a widget, as a tap there finds it.
    engine::Node* HitAtMiddleOf(engine::Node* widget) {
        // The raycast works in screen coordinates while a node's position is in world space, so
        // the point goes through the camera first. Whatever lies on top is returned, which lets a
        // caller see what covers the widget.
        const engine::Vec2 at = engine::Camera::main()->WorldToScreenPoint(widget->position());
        return engine::EventSystem::current().RaycastScreen(at);
    }
    // The world rectangle of a widget: left, bottom, right, top.
    static std::array<float, 4> Box(const engine::Node* n) {
        // Corner 0 is read as the lower left and corner 2 as the upper right, which describes the
        // whole box only while the widget is not rotated.
        engine::Vec2 c[4];
        n->WorldCorners(c);
        return {c[0].x, c[0].y, c[2].x, c[2].y};
    }

    engine::HeadlessBackend screen;
};

// ---------------------------------------------------------------- the banner's strip

class BannerStripTest : public ScreenFitTest {
protected:
    BannerStripTest() {
        // The delay is set before InitializeAds so that the ads start up with it already at zero.
        engine().Single<engine::Settings>().Set("ads_load_delay", 0);
        engine::Node* app = root()->CreateChild("MyApplication");
        // Keeps the ad service's node alive when a test loads another scene.
        engine().DontDestroyOnLoad(app);
        KeshCore::AdServiceManager::AttachTo(app)->InitializeAds(&Vexbrook::AdsController::Instance());
        // The playing scene shows the banner 15 s after it starts.
        Run("idle\nframes 930");
    }
    // Every active button under a node answers a tap at its middle.
    void ExpectEveryButtonAnswers(engine::Node* under) {
        // A failed ASSERT leaves just this helper, not the calling test; it keeps the loop from
        // using a null node.
        ASSERT_NE(under, nullptr);
        int buttons = 0;
        for (auto* button : under->GetComponentsInChildren<engine::Button>()) {
            if (!button->node()->activeInHierarchy()) continue;
            ++buttons;
            // A null hit fails as well as a hit on a node outside the button, and the message
            // names whichever it was.
            engine::Node* hit = HitAtMiddleOf(button->node());
            EXPECT_TRUE(hit && hit->IsChildOf(button->node()))
                << button->node()->name() << " is covered by " << (hit ? hit->name() : "nothing");
        }
        // Without a lower bound, a panel whose buttons were all inactive would pass with nothing
        // checked.
        EXPECT_GE(buttons, 5) << under->name();
    }
};

TEST_F(BannerStripTest, TheBannerHasAStripOfItsOwnAndCoversNoControl) {
    ASSERT_EQ(Dump()["bannerShown"], true);
    Draw("home-banner");
    // 540x960 for the game, 80 rows below it for the banner's 160 canvas units.
    EXPECT_EQ(engine().screenSize(), (engine::Vec2{540, 960}));
    // Row 1000 is 40 rows below the game's 960, the middle of the 80-row strip. The reported
    // screen size stays 540x960 although the picture is taller.
    engine::Color strip = Pixel(10, 1000);
    EXPECT_NEAR(strip.r, 0xF4 / 255.f, 0.02f) << "the banner in its strip";
    ExpectEveryButtonAnswers(PopupNode(PopupKey::HOME));

    // One block is left on the board because the hammer answers an empty one with a message
    // instead of arming.
    Run("start classic\nidle\nclear-board\nplace 0 6 1\nidle");
    data().SetSkillNumbers({1, 1});
    Draw("footer-banner");
    ExpectEveryButtonAnswers(Widget("PanelFooter"));
    Run("tap-ui 940 110\nframes 1");  // the hammer, by its place on screen
    EXPECT_EQ(footer().SkillState(), SkillStatus::USING_HAMMER);
}

// ---------------------------------------------------------------- messages on screen

TEST_F(ScreenFitTest, ASkillMessageIsDrawnOverTheGameForItsTime) {
    // The board is emptied on purpose: that is what makes the hammer refuse and show its message.
    Run("start classic\nclear-board\nidle");
    data().SetSkillNumbers({1, 1});
    // Canvas units halve to pixels and rows count from the top, so canvas (540, 510) becomes x 270
    // and y 960 - 255 = 705. Red and blue may each be off by about 7 of 255 levels.
    auto toastBody = [this] {
        // Just inside the toast's lower edge, below its text: canvas (540, 510).
        engine::Color c = Pixel(270, 960 - 255);
        return std::abs(c.r - 0x2B / 255.f) < 0.03f && std::abs(c.b - 0x36 / 255.f) < 0.03f;
    };
    // Shows that the sampled pixel does not have the toast's colour beforehand; otherwise the
    // later match would prove nothing.
    Draw("no-toast");
    EXPECT_FALSE(toastBody());
    Run("press btnHammer\nframes 2");
    EXPECT_EQ(Dump()["toastShown"], "No blocks on board!");
    Draw("toast");
    EXPECT_TRUE(toastBody());
    // At 60 frames a second, 125 frames are about 2.08 s, just past the toast's time.
    Run("frames 125");  // a short toast stays 2 s
    Draw("toast-gone");
    EXPECT_FALSE(toastBody());
}

TEST_F(ScreenFitTest, AnArmedSkillRingsWhatItMayPickAndSaysWhatToDo) {
    // Column 0 gets two blocks, columns 1 and 3 one each, and column 2 stays empty, so the block
    // at (3,6) has no neighbour.
    Run("start classic\nclear-board\nplace 0 6 1\nplace 1 6 2\nplace 3 6 4\nplace 0 5 3\nidle");
    data().SetSkillNumbers({1, 1});
    engine::Node* panel = Widget("panelSkillHint");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->activeInHierarchy()) << "nothing while aiming";
    using Cells = std::vector<Point>;
    Run("press btnHammer\nframes 1");
    Draw("hammer-armed");
    EXPECT_TRUE(panel->activeInHierarchy());
    EXPECT_EQ(TextOf(panel, "txtSkillHint"), Vexbrook::SkillPickHint::TEXT_HAMMER);
    // True asks for the hammer's targets, which are all four blocks, listed by column and then by
    // row.
    EXPECT_EQ(Vexbrook::SkillPickHint::PickableCells(board(), true), (Cells{{0, 5}, {0, 6}, {1, 6}, {3, 6}}));
    // Counts active rings alone, since the container may also hold other children or rings that
    // are switched off.
    int rings = 0;
    for (int i = 0; i < Widget("SkillHint")->childCount(); ++i)
        rings += Widget("SkillHint")->child(i)->name() == "PickRing" &&
                 Widget("SkillHint")->child(i)->activeSelf();
    EXPECT_EQ(rings, 4);

    Run("place 4 6 5\nidle");  // a swap: the lone block of column 3 cannot be first
    // False asks for a swap's targets. The new block at (4,6) gives (3,6) a partner, so all five
    // can now be picked first.
    EXPECT_EQ(Vexbrook::SkillPickHint::PickableCells(board(), false),
              (Cells{{0, 5}, {0, 6}, {1, 6}, {3, 6}, {4, 6}}));
    // With a first point set, the list turns into the partners for it: (0,5) in the same column
    // and (1,6) beside it.
    board().swapPoint1 = Point{0, 6};
    EXPECT_EQ(Vexbrook::SkillPickHint::PickableCells(board(), false), (Cells{{0, 5}, {1, 6}}));
    board().swapPoint1.reset();

    auto* line = Find(panel, "txtSkillHint")->GetComponent<engine::Text>();
    for (const char* text : {Vexbrook::SkillPickHint::TEXT_HAMMER, Vexbrook::SkillPickHint::TEXT_SWAP_FIRST,
                             Vexbrook::SkillPickHint::TEXT_SWAP_SECOND}) {
        // The width is measured straight after the text is set, with no frame stepped in between.
        line->text = text;
        EXPECT_LE(line->preferredWidth(), line->node()->rectSize().x) << text << ": one line";
    }
}

// ---------------------------------------------------------------- text that fits

TEST_F(ScreenFitTest, TheCoinCounterAndTheRankFitTheHeader) {
    Run("start classic\nidle");
    data().SetCoin(123456);
    game().HeaderManager()->StartAddCoinCount();
    // The label must have reached the full amount within these 40 frames, as a count still under
    // way would fail the exact comparison.
    Run("frames 40");
    Draw("header-coins");
    auto* coins = Find(Widget("CoinInfo"), "txtCoin")->GetComponent<engine::Text>();
    EXPECT_EQ(coins->text, "123456");
    const auto text = Box(coins->node());
    // Converts the text's width from the label's own units to world units, taking the text to
    // start at the left edge. With a left edge at 1, a box 200 units wide spanning 2 in the world
    // and text of 150 units, it ends at 1 + 150 * 2 / 200 = 2.5.
    const float drawnRight =
        text[0] + coins->preferredWidth() * (text[2] - text[0]) / coins->node()->rectSize().x;
    EXPECT_LT(drawnRight, Box(Find(Widget("CoinInfo"), "btnShop"))[0]) << "six digits end before the \"+\"";
    EXPECT_EQ(TextOf(Widget("Normal"), "txtRankLabel"), "RANK");
}

TEST_F(ScreenFitTest, AScoreFlyerStartsAboveItsBlockWithAnOutline) {
    // Below the top rows, whose flyers stay under the header.
    Run("start classic\nclear-board\nplace 2 6 5\nplace 2 5 6\nplace 2 4 3\nhand 3\nidle\nshoot 2");
    // Returns the parent of the score text, so the later checks cover the whole flyer, and null
    // while there is none.
    auto flyer = [this]() -> engine::Node* {
        for (auto* t : game().node()->root()->GetComponentsInChildren<engine::Text>())
            if (t->node()->name() == "txtScore" && t->node()->parent()->name() == "EffectScore")
                return t->node()->parent();
        return nullptr;
    };
    // Stepping stops at the first frame that has a flyer, so its starting place is measured before
    // it can travel far.
    ASSERT_TRUE(StepUntil([&] { return flyer() != nullptr; }));
    Draw("score-flyer");
    // The text is one child, which leaves at least four for the outline.
    EXPECT_GE(flyer()->childCount(), 5) << "the text and its outline";
    Vexbrook::BlockController* block = board().Grid().Get(2, 4);
    ASSERT_NE(block, nullptr);
    const float blockTop = block->node()->position().y + 0.43f;
    EXPECT_GT(flyer()->position().y, blockTop) << "the flyer starts clear of the block's numeral";
}

TEST_F(ScreenFitTest, ALongPlayerNameIsCutToItsLine) {
    // A lobby row, laid out in the playing scene's canvas as the lobby's list lays it out.
    engine::Node* row = engine::Templates::Instantiate("Item/TournamentItem", Widget("Canvas"));
    ASSERT_NE(row, nullptr);
    StepFrames(1);
    Vexbrook::AllRankData::RankData player;
    player.uid = 7;
    player.uname = "Abcdefghijklmnopqrstuvwx";  // 24 characters
    row->GetComponent<Vexbrook::TournamentItem>()->OnFill(4, player);
    Draw("lobby-row");
    auto* name = Find(row, "txtName")->GetComponent<engine::Text>();
    EXPECT_TRUE(name->text.starts_with("Abc")) << name->text;
    EXPECT_TRUE(name->text.ends_with(KeshCore::TextFit::ELLIPSIS)) << name->text;
    EXPECT_LE(name->preferredWidth(), name->node()->rectSize().x) << "one line, inside its box";
    player.uname = "Ann";
    // Filling the same row again shows that a short name replaces the cut one completely.
    row->GetComponent<Vexbrook::TournamentItem>()->OnFill(4, player);
    EXPECT_EQ(name->text, "Ann") << "a name that fits stays whole";
}

TEST_F(ScreenFitTest, FiveNewBlocksStayInsideTheirBox) {
    LoadSceneWithNoPopup();
    Run("start classic\nidle");
    Popup<Vexbrook::PopupBlockMark>(PopupKey::BLOCK_MARK).OnOpen(5);
    // Gives the popup a second to settle before the boxes are measured.
    Run("frames 60");
    Draw("five-new-blocks");
    engine::Node* box = Find(PopupNode(PopupKey::BLOCK_MARK), "Blocks");
    ASSERT_NE(box, nullptr);
    const auto room = Box(box);
    int shown = 0;
    for (int i = 0; i < box->childCount(); ++i) {
        engine::Node* icon = box->child(i);
        // Other children and icons that are switched off take no part in the count or the bounds.
        if (!icon->name().starts_with("icBlock") || !icon->activeSelf()) continue;
        ++shown;
        const auto b = Box(icon);
        // Only the left and right edges are compared, with a small allowance for float rounding.
        EXPECT_GE(b[0], room[0] - 1e-3f) << icon->name();
        EXPECT_LE(b[2], room[2] + 1e-3f) << icon->name();
    }
    // Also guards the loop above, which would pass if it met no icon.
    EXPECT_EQ(shown, 5);
}

TEST_F(ScreenFitTest, ThePiggyClockShowsOnlyWhileTheOfferRuns) {
    LoadSceneWithNoPopup();
    Open(PopupKey::PIGGY_BANK);
    Draw("piggy-no-offer");
    // No offer is started here. The label's own flag is checked, so it must be hidden itself while
    // the popup around it is open.
    EXPECT_FALSE(Find(PopupNode(PopupKey::PIGGY_BANK), "txtTime")->activeSelf());
    EXPECT_EQ(TextOf(PopupKey::PIGGY_BANK, "txtTime"), "00:00:00") << "the text itself stays";
}

}  // namespace
