#include <SDL.h>
#include <gtest/gtest.h>
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Node.h"
#include "game/data/DataManager.h"
#include "game/gameplay/BlockController.h"
#include "game/gameplay/BoardManager.h"
#include "game/gameplay/GameManager.h"
#include "game/popup/PopupManager.h"
#include "game/startup/DesktopControls.h"
#include "support/game/PlayingSceneFixture.h"

namespace {

// The real playing scene in a window on SDL's dummy video driver, played with key presses pushed
// into SDL's queue as a keyboard would send them.
class DesktopControlsTest : public testing_support::PlayingSceneTest {
protected:
    DesktopControlsTest() {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_DEFAULT);
        opened_ = window_.Open(engine());
        engine().survivorsRoot()->CreateChild("DesktopControls")->AddComponent<Vexbrook::DesktopControls>();
        Run("start classic\nclear-board\nhand 3\nidle");
    }
    ~DesktopControlsTest() override { window_.Close(); }

    void Key(SDL_Keycode key, int frames = 1) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        SDL_PushEvent(&e);
        StepFrames(frames);
    }
    bool GlowShown() { return board().Aiming().collumnGlow->activeSelf(); }
    float HandX() { return board().BlockListener()->node()->position().x; }
    static Vexbrook::PopupKey Shown() { return Vexbrook::PopupManager::Active()->ShownKey(); }

    engine::SdlBackend window_;
    bool opened_ = false;
};

TEST_F(DesktopControlsTest, ArrowsAimAsADragShowsItAndSpaceSendsTheBlock) {
    ASSERT_TRUE(opened_);
    Key(SDLK_RIGHT, 2);  // from the middle column
    EXPECT_NEAR(HandX(), board().listSpawnPoss[3].x, 1e-5f);
    EXPECT_FALSE(GlowShown());
    StepFrames(10);
    ASSERT_TRUE(GlowShown());
    Key(SDLK_RIGHT, 2);
    Key(SDLK_RIGHT, 2);  // the board ends at column 4
    EXPECT_NEAR(board().Aiming().collumnGlow->position().x, board().listSpawnPoss[4].x, 1e-5f);
    Key(SDLK_SPACE, 2);
    EXPECT_FALSE(GlowShown());
    auto d = Run("idle\ndump").back();
    EXPECT_EQ(CellId(d, 4, 6), 3);
}

TEST_F(DesktopControlsTest, ADigitAndEnterSendAtOnceUpThatColumn) {
    ASSERT_TRUE(opened_);
    Key(SDLK_1);
    Key(SDLK_RETURN, 3);
    auto d = Run("idle\ndump").back();
    EXPECT_EQ(CellId(d, 0, 6), 3);
    // Enter alone sends the next block up the same column.
    Run("hand 3\nidle");
    Key(SDLK_RETURN, 3);
    d = Run("idle\ndump").back();
    EXPECT_EQ(CellId(d, 0, 6), 4);  // merged with the first
}

TEST_F(DesktopControlsTest, EscapePausesThenClosesThePopupOnTopAndNeverQuits) {
    ASSERT_TRUE(opened_);
    Key(SDLK_LEFT, 2);  // an aim held when the pause opens is let go
    Key(SDLK_ESCAPE);
    Run("frames 60");  // the popup's animation (no popup probe here)
    EXPECT_EQ(Shown(), Vexbrook::PopupKey::PAUSE);
    auto d = Dump();
    EXPECT_EQ(d["state"], "IS_PAUSING");
    Key(SDLK_ESCAPE, 60);
    EXPECT_EQ(Shown(), Vexbrook::PopupKey::NONE);
    d = Dump();
    EXPECT_EQ(d["state"], "IS_PLAYING");
    EXPECT_EQ(d["hand"]["id"], 3);  // nothing was sent meanwhile
    EXPECT_FALSE(SDL_HasEvent(SDL_QUIT));
}

TEST_F(DesktopControlsTest, EscapeLeavesAPopupWithoutACloseButtonUp) {
    ASSERT_TRUE(opened_);
    Run("press btnPause\nidle\npress btnHome\nidle");  // home without a run: no close button
    Key(SDLK_ESCAPE);
    Run("idle");
    EXPECT_EQ(Shown(), Vexbrook::PopupKey::HOME);
}

TEST_F(DesktopControlsTest, MSwitchesSoundAndMusicTogetherAndStoresThem) {
    ASSERT_TRUE(opened_);
    Vexbrook::DataManager& data = Vexbrook::DataManager::Instance();
    data.SetIsMusicOn(false);
    Key(SDLK_m);  // one on: both off, stored as the settings' switches store them
    auto prefs = Run("prefs").back();
    EXPECT_EQ(prefs["Sound"], 0);
    EXPECT_EQ(prefs["Music"], 0);
    EXPECT_FALSE(data.IsSoundOn());
    Key(SDLK_m);
    prefs = Run("prefs").back();
    EXPECT_EQ(prefs["Sound"], 1);
    EXPECT_EQ(prefs["Music"], 1);
}

}  // namespace
