/*
 * Drives the notice that asks whether a stored classic run should be continued or replayed.
 * LeaveARun plays a short run, stores it with a chosen life and clears the live game; OpenNotice
 * loads that data back and hands it to the notice inside a callback that continues it. The tests
 * then answer through the buttons or the notice's own handlers, and read the result from the board
 * dump, the stored data and the logged start events. LeaveARun has to come first, because
 * OpenNotice asserts that a stored run exists.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "RunSetupFixture.h"
#include "game/data/GameConfig.h"
#include "game/data/GameDataModel.h"
#include "game/popup/PopupBoostItems.h"
#include "game/popup/PopupNotice.h"

namespace runsetup_test {
namespace {
using nlohmann::json;
using Vexbrook::GameDataModel;
using Vexbrook::GameState;
using Vexbrook::PopupKey;

// A classic run left for the home screen with its board stored, as the pause popup's home leaves
// it; the player then asks to play classic again.
class PopupNoticeTest : public RunSetupTest {
protected:
    PopupNoticeTest() { data().SetIsTutorialBoostDone(true); }

    Vexbrook::PopupNotice& notice() { return Popup<Vexbrook::PopupNotice>(PopupKey::NOTICE); }
    // The life is patched in the stored data, not in the live game, so a test that sees it later
    // got it through a load. Emptying LevelWay and discarding Events() keeps this run's way and
    // start event out of what the test reads next.
    void LeaveARun(int life) {
        Run("start classic\nclear-board\nplace 0 6 4\nplace 1 6 3\nhand 2\nidle");
        game().SaveGame();
        auto stored = GameDataModel::LoadClassicGameData();
        ASSERT_TRUE(stored.has_value());
        stored->Life = life;
        GameDataModel::SaveClassicGameData(*stored);
        game().ClearGame();
        game().SetGameStatus(GameState::IS_NOT_PLAYING);
        game().LevelWay.clear();
        Events();
    }
    // What the home screen does when a stored run of the mode exists.
    void OpenNotice() {
        auto stored = GameDataModel::LoadClassicGameData();
        ASSERT_TRUE(stored.has_value());
        // The run is copied into the callback because the local optional is gone by the time a
        // button is pressed.
        notice().OnOpen([this, run = *stored] { game().ContinueGame(run); });
        Run("idle");
        ASSERT_EQ(popups().ShownKey(), PopupKey::NOTICE);
    }
    // Gives the way only if exactly one start event was logged since the last read. Otherwise it
    // gives the number found, such as <0> or <2>, so that a failed comparison shows what went
    // wrong.
    std::string LevelWayOfTheNextStart() {
        auto starts = ParamsOf(Events(), "g_level_start");
        return starts.size() == 1 ? starts[0][3][1].get<std::string>()
                                  : "<" + std::to_string(starts.size()) + ">";
    }
};

TEST_F(PopupNoticeTest, ContinueResumesTheStoredRunWhereItWasLeft) {
    LeaveARun(0);
    OpenNotice();
    Press("btnContinue");
    EXPECT_EQ(popups().ShownKey(), PopupKey::NONE);
    auto d = Dump();
    EXPECT_EQ(CellId(d, 0, 6), 4);
    EXPECT_EQ(CellId(d, 1, 6), 3);
    EXPECT_EQ(HandId(), 2);
    EXPECT_EQ(game().Life(), 0) << "the lives the run had left";
    EXPECT_EQ(game().GameStatus(), GameState::IS_PLAYING) << "once the notice has closed";
    EXPECT_TRUE(GameDataModel::CheckExistentClassicGameData()) << "the run stays stored while it goes on";
    EXPECT_EQ(game().LevelWay, "Continute Run");
}

TEST_F(PopupNoticeTest, ReplayDropsTheStoredRunAndSetsUpAFreshOne) {
    LeaveARun(0);
    OpenNotice();
    Press("btnReplay");
    EXPECT_EQ(popups().ShownKey(), PopupKey::BOOST_ITEMS) << "handed over to the run set-up";
    EXPECT_FALSE(GameDataModel::CheckExistentClassicGameData());
    // The run was left with 0 lives, so a full life here can only come from the fresh set-up.
    EXPECT_EQ(game().Life(), Vexbrook::GameConfig::Life());
    EXPECT_EQ(game().GameStatus(), GameState::IS_NOT_PLAYING) << "no run until the set-up's play";
    EXPECT_EQ(CellId(Dump(), 0, 6), -1);

    Press("btnPlay");
    EXPECT_EQ(HandId(), 0);
    EXPECT_EQ(game().GameStatus(), GameState::IS_PLAYING);
}

TEST_F(PopupNoticeTest, OnlyTheFirstAnswerOfAShowingCounts) {
    LeaveARun(0);
    OpenNotice();
    // Nothing runs between the three calls, so the notice is still closing when the later two
    // arrive. A replay that counted would have dropped the stored run, and a second continue would
    // have logged a second start.
    notice().OnContinue();
    notice().OnReplay();  // while the notice closes
    notice().OnContinue();
    Run("idle");
    EXPECT_TRUE(GameDataModel::CheckExistentClassicGameData());
    EXPECT_EQ(popups().ShownKey(), PopupKey::NONE);
    EXPECT_EQ(ParamsOf(Events(), "g_level_start").size(), 1u);
    EXPECT_EQ(game().GetLevelCount(game().HighestBlockId()), 1);
}

TEST_F(PopupNoticeTest, EachRoadIntoARunNamesItsWayInTheRunStart) {
    struct Case {
        const char* road;
        PopupKey first;
        const char* wayBefore;  // what an earlier popup left in the game manager
        const char* script;
        const char* way;
    };
    const Case cases[] = {
        {"a first run", PopupKey::BOOST_ITEMS, "", "press btnPlay", "New Run"},
        {"continue", PopupKey::NOTICE, "", "press btnContinue", "Continute Run"},
        {"replay from the notice", PopupKey::NOTICE, "", "press btnReplay\nidle\npress btnPlay", "Restart"},
        {"replay from game over", PopupKey::BOOST_ITEMS, "Restart", "press btnPlay", "Restart"},
    };
    int plays = 0;
    for (const Case& c : cases) {
        LeaveARun(1);
        // This has to follow LeaveARun, which empties LevelWay.
        game().LevelWay = c.wayBefore;
        if (c.first == PopupKey::NOTICE)
            OpenNotice();
        else
            Open(c.first);
        Run(std::string(c.script) + "\nidle");
        EXPECT_EQ(LevelWayOfTheNextStart(), c.way) << c.road;
        // The count is carried through the loop and goes from 1 to 4: each road adds one play, and
        // the run LeaveARun sets up adds none.
        EXPECT_EQ(game().GetLevelCount(game().HighestBlockId()), ++plays) << c.road;
    }
}

}  // namespace
}  // namespace runsetup_test
