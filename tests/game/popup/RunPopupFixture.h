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
#include "game/data/DataManager.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/HeaderManager.h"
#include "game/popup/PopupAutomation.h"
#include "game/popup/PopupGameplayManager.h"
#include "game/ui/TransformUtils.h"
#include "services/analytics/AnalyticsJournal.h"
#include "support/game/PlayingSceneFixture.h"

namespace run_popup_test {

using Vexbrook::GameState;
using Vexbrook::PopupKey;
using Keys = std::vector<PopupKey>;

// The playing scene with no popup up, for the popups that frame a run: pause, revive, game over
// and new record. The ad network is not started: a video asked for leaves its reward pending,
// and EarnTheVideo pays it as a watched video would.
class RunPopupTest : public testing_support::PlayingSceneTest {
protected:
    RunPopupTest() {
        Vexbrook::RegisterPopupAutomation();
        game().CloseAllPopups();
        game().onSound = [this](std::string_view s) { sounds.emplace_back(s); };
        Events();
    }

    Vexbrook::DataManager& data() { return Vexbrook::DataManager::Instance(); }
    Vexbrook::HeaderManager& header() { return *game().HeaderManager(); }
    Vexbrook::PopupGameplayManager& popups() { return *game().PopupManager(); }
    engine::Node* PopupNode(PopupKey key) { return popups().GetPopup(key)->Popup(); }
    PopupKey Shown() { return popups().ShownKey(); }
    Keys Queue() { return popups().OpeningKeys(); }
    GameState State() { return game().GameStatus(); }

    void Press(const std::string& button) { Run("press " + button + "\nidle"); }
    // Opens the popup and waits until its opening has finished.
    void Open(PopupKey key) {
        popups().Open(key);
        Run("idle");
        ASSERT_EQ(Shown(), key);
    }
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
    // The video asked for last was watched to its end.
    void EarnTheVideo() {
        Vexbrook::AdsController::InvokeOnce(Vexbrook::AdsController::Instance().OnUserEarnedRewardAction);
        Run("idle");
    }
    bool VideoPending() { return bool(Vexbrook::AdsController::Instance().OnUserEarnedRewardAction); }

    std::string TextOf(PopupKey key, const std::string& name) {
        auto* text = KeshCore::TransformUtils::GetRecursive<engine::Text>(PopupNode(key), name);
        return text ? text->text : "<missing>";
    }
    engine::Button& ButtonOf(PopupKey key, const std::string& name) {
        return *KeshCore::TransformUtils::GetRecursive<engine::Button>(PopupNode(key), name);
    }
    // Blocks on the board, counted from the driver's dump.
    int BlockCount() {
        int n = 0;
        auto d = Dump();
        for (int x = 0; x < 5; ++x)
            for (int y = 0; y < 7; ++y) n += CellId(d, x, y) >= 0;
        return n;
    }
    // The analytics events sent since the last call, without their times.
    nlohmann::json Events() {
        nlohmann::json events = engine().Single<services::AnalyticsJournal>().TakeSent();
        for (auto& e : events) e.erase("time");
        return events;
    }
    // An event's params as sent: name and value pairs, in order.
    static nlohmann::json Params(const std::vector<std::pair<std::string, nlohmann::json>>& pairs) {
        nlohmann::json params = nlohmann::json::array();
        for (const auto& [name, value] : pairs) params.push_back({name, value});
        return params;
    }
    // The params of each event named name.
    static std::vector<nlohmann::json> Named(const nlohmann::json& events, const std::string& name) {
        std::vector<nlohmann::json> params;
        for (const auto& e : events)
            if (e["name"] == name) params.push_back(e["params"]);
        return params;
    }

    std::vector<std::string> sounds;
};

}  // namespace run_popup_test
