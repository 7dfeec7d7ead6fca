#pragma once
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsController.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/HeaderManager.h"
#include "game/popup/PopupAutomation.h"
#include "support/game/PopupSceneFixture.h"

namespace run_popup_test {

using Vexbrook::GameState;
using Vexbrook::PopupKey;
using Keys = std::vector<PopupKey>;

// The playing scene with no popup up, for the popups that frame a run: pause, revive, game over
// and new record. The ad network is not started: a video asked for leaves its reward pending,
// and EarnTheVideo pays it as a watched video would.
class RunPopupTest : public testing_support::PopupSceneTest {
protected:
    RunPopupTest() {
        Vexbrook::RegisterPopupAutomation();
        game().CloseAllPopups();
        game().onSound = [this](std::string_view s) { sounds.emplace_back(s); };
        Events();
    }

    Vexbrook::HeaderManager& header() { return *game().HeaderManager(); }
    Keys Queue() { return popups().OpeningKeys(); }
    GameState State() { return game().GameStatus(); }

    // Every cell full but (2, 0), no two neighbours equal, and in hand an 8 that merges with none.
    void FillTheBoardButOne() {
        std::string lines = "clear-board\n";
        for (int x = 0; x < 5; ++x)
            for (int y = 0; y < 7; ++y)
                if (x != 2 || y != 0) lines += fmt::format("place {} {} {}\n", x, y, 6 + (x + 2 * y) % 5);
        Run(lines + "hand 8\nidle");
    }
    // A classic run with this score whose next shot, into column 2, ends it.
    void StartRunOneShotFromTheEnd(int score = 0) {
        Run("start classic");
        header().AddScore(score);
        FillTheBoardButOne();
    }
    void Overflow(int score = 0) {
        StartRunOneShotFromTheEnd(score);
        Run("shoot 2\nidle");
    }
    // The run ends with this score against this best, its revive declined.
    void EndTheRun(int score, int best) {
        StartRunOneShotFromTheEnd(score);
        header().ChangeBestScore(best);
        Run("shoot 2\nidle\npress btnClose\nidle");
    }
    bool VideoPending() { return bool(Vexbrook::AdsController::Instance().OnUserEarnedRewardAction); }

    // Blocks on the board, counted from the driver's dump.
    int BlockCount() {
        int n = 0;
        auto d = Dump();
        for (int x = 0; x < 5; ++x)
            for (int y = 0; y < 7; ++y) n += CellId(d, x, y) >= 0;
        return n;
    }

    std::vector<std::string> sounds;
};

}  // namespace run_popup_test
