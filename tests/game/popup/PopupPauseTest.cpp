/*
 * Checks each way out of the pause popup: continue and close resume the run, restart gives it up
 * for a new one, and home leaves it stored for later. A tournament game differs, since leaving it
 * posts its score. Most tests build a paused run with PauseARun, press one button, and then
 * compare the game state, the popup queue, the board and the stored run.
 */
#include "RunPopupFixture.h"
#include "engine/core/Scene.h"
#include "game/core/GameEnums.h"
#include "game/data/GameConfig.h"
#include "game/data/GameDataModel.h"

namespace run_popup_test {
namespace {
using Vexbrook::GameDataModel;
using Vexbrook::GameMode;

class PopupPauseTest : public RunPopupTest {
protected:
    // A run of the mode with a few blocks, one shot made (so it is stored), a score, and the pause
    // popup over it.
    void PauseARun(const char* mode = "classic") {
        // The ids 5, 7 and 2 differ and the shot goes into the empty column 3, so nothing merges
        // and the score is exactly the 120 added next.
        Run(fmt::format("start {}\nplace 0 6 5\nplace 1 6 7\nhand 2\nidle\nshoot 3\nidle", mode));
        header().AddScore(120);
        Press("btnPause");
        // A failed ASSERT in a helper returns only from the helper; the calling test still goes
        // on.
        ASSERT_EQ(Shown(), PopupKey::PAUSE);
        ASSERT_EQ(State(), GameState::IS_PAUSING);
    }
    static bool Stored(GameMode mode) {
        // Speed runs have a slot of their own; any other mode passed in is looked up in the
        // classic one.
        return mode == GameMode::SPEED ? GameDataModel::CheckExistentSpeedGameData()
                                       : GameDataModel::CheckExistentClassicGameData();
    }
};

TEST_F(PopupPauseTest, ContinueAndCloseResumeTheRunAsItWas) {
    for (const char* button : {"btnContinue", "btnClose"}) {
        PauseARun();
        // Counted after the shot, so it includes the block just fired.
        const int blocks = BlockCount();
        Press(button);
        EXPECT_EQ(State(), GameState::IS_PLAYING) << button;
        EXPECT_EQ(Queue(), Keys{}) << button;
        EXPECT_EQ(BlockCount(), blocks) << button;
        EXPECT_EQ(header().Score(), 120) << button;
    }
}

TEST_F(PopupPauseTest, RestartStartsAFreshRunThroughTheRunSetUp) {
    data().SetCoin(500);
    Overflow(300);
    Press("btnBuy");  // the run's only life spent on a revive
    ASSERT_EQ(game().Life(), 0);
    ASSERT_TRUE(Stored(GameMode::CLASSIC));
    Press("btnPause");
    // Pressed without waiting for idle, so the queue can be read while the pause popup is still
    // closing.
    Run("press btnRestart");
    EXPECT_EQ(Queue(), (Keys{PopupKey::BOOST_ITEMS})) << "the run set-up waits behind the closing pause";
    Run("idle");
    EXPECT_EQ(Shown(), PopupKey::BOOST_ITEMS);
    EXPECT_EQ(State(), GameState::IS_PAUSING) << "the run set-up decides what comes next";
    EXPECT_EQ(BlockCount(), 0);
    EXPECT_EQ(header().Score(), 0);
    // The life spent on the revive is back, so the count comes from the configuration and not from
    // the old run.
    EXPECT_EQ(game().Life(), Vexbrook::GameConfig::Life());
    EXPECT_FALSE(Stored(GameMode::CLASSIC)) << "a restart gives the stored run up";
}

TEST_F(PopupPauseTest, RestartBeforeTheFirstRunTutorialPlaysTheTutorialBoard) {
    PauseARun();
    // Cleared only once the run is paused, so it is the restart that finds the tutorial still to
    // be done.
    data().SetIsTutorialDone(false);
    Press("btnRestart");
    EXPECT_EQ(Queue(), Keys{});
    EXPECT_EQ(State(), GameState::IS_PLAYING) << "the tutorial board plays once the pause has closed";
    auto tutorial = Dump()["tutorial"];
    EXPECT_EQ(tutorial["step"], 0);
    EXPECT_TRUE(tutorial["shown"]);
}

TEST_F(PopupPauseTest, HomeLeavesTheStoredRunToBeContinuedLater) {
    const struct {
        const char* mode;
        GameMode stored;
    } cases[] = {{"classic", GameMode::CLASSIC}, {"speed", GameMode::SPEED}};
    for (const auto& c : cases) {
        PauseARun(c.mode);
        // The run must be stored before home is pressed, or the same check afterwards would prove
        // nothing.
        ASSERT_TRUE(Stored(c.stored)) << c.mode;
        Press("btnHome");
        EXPECT_EQ(Shown(), PopupKey::HOME) << c.mode;
        EXPECT_EQ(State(), GameState::IS_NOT_PLAYING) << c.mode;
        // Home puts the mode back to classic even after a speed run, while the speed run stays in
        // its own slot.
        EXPECT_EQ(data().GameMode(), GameMode::CLASSIC) << c.mode;
        EXPECT_EQ(BlockCount(), 0) << c.mode;
        EXPECT_TRUE(Stored(c.stored)) << c.mode;
        game().CloseAllPopups();
    }
    // The next classic play offers the stored run.
    Open(PopupKey::HOME);
    Press("btnClassic");
    EXPECT_EQ(Shown(), PopupKey::NOTICE);
}

TEST_F(PopupPauseTest, LeavingATournamentGameCountsItsScoreAsOneOfItsGames) {
    // An empty scene under this name is enough, as only the change to it is checked.
    engine().scenes().Register("TournamentScene", [](engine::Scene&) {});
    // Home goes first because it stays in the playing scene, where the second game can start;
    // restart ends in another scene.
    for (const char* button : {"btnHome", "btnRestart"}) {
        Run("start tournament");
        header().AddScore(90);
        Press("btnPause");
        ASSERT_EQ(Shown(), PopupKey::PAUSE);
        Run(std::string("press ") + button);
        EXPECT_TRUE(data().IsPostingScore()) << button << ": the score is on its way to the tournament";
        Run("idle");
    }
    // Home left the game for the home screen; restart left for the tournament lobby.
    EXPECT_EQ(engine().scenes().activeName(), "TournamentScene");
}

TEST_F(PopupPauseTest, TournamentHomeReturnsToClassicWithTheNormalHeader) {
    Run("start tournament");
    Press("btnPause");
    Press("btnHome");
    EXPECT_EQ(Shown(), PopupKey::HOME);
    EXPECT_EQ(data().GameMode(), GameMode::CLASSIC);
    EXPECT_EQ(State(), GameState::IS_NOT_PLAYING);
    // Both headers are searched for below the panel, so a node of the same name elsewhere in the
    // scene cannot match.
    engine::Node* panel = engine::FindDescendant(engine().scenes().active()->root(), "PanelHeader");
    EXPECT_TRUE(engine::FindDescendant(panel, "Normal")->activeSelf());
    EXPECT_FALSE(engine::FindDescendant(panel, "Tournament")->activeSelf());
}

}  // namespace
}  // namespace run_popup_test
