#pragma once
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsController.h"
#include "game/data/DataManager.h"
#include "game/gameplay/BlockController.h"
#include "game/gameplay/BoardManager.h"
#include "game/gameplay/GameManager.h"
#include "game/popup/PopupAutomation.h"
#include "game/popup/PopupGameplayManager.h"
#include "game/ui/TransformUtils.h"
#include "services/analytics/AnalyticsJournal.h"
#include "support/game/PlayingSceneFixture.h"

namespace runsetup_test {

// The playing scene with no popup up and no run in progress, as the home screen leaves it when a
// run is about to be set up. Sounds asked for are kept; analytics are taken per step.
class RunSetupTest : public testing_support::PlayingSceneTest {
protected:
    RunSetupTest() {
        Vexbrook::RegisterPopupAutomation();
        game().CloseAllPopups();
        game().onSound = [this](std::string_view name) { sounds.emplace_back(name); };
        StepFrames(1);
        Events();
    }

    Vexbrook::DataManager& data() { return Vexbrook::DataManager::Instance(); }
    Vexbrook::PopupGameplayManager& popups() { return *game().PopupManager(); }
    template <class P>
    P& Popup(Vexbrook::PopupKey key) {
        return *popups().GetPopup<P>(key);
    }
    // Opens the popup and waits until it is shown.
    void Open(Vexbrook::PopupKey key) {
        popups().Open(key);
        Run("idle");
        ASSERT_EQ(popups().ShownKey(), key);
    }
    engine::Node* Find(engine::Node* under, const std::string& name) {
        return KeshCore::TransformUtils::GetTransformRecursive(under, name);
    }
    std::string TextOf(engine::Node* under, const std::string& name) {
        auto* text = KeshCore::TransformUtils::GetRecursive<engine::Text>(under, name);
        return text ? text->text : "<missing>";
    }
    engine::Button* ButtonOf(engine::Node* under, const std::string& name) {
        return KeshCore::TransformUtils::GetRecursive<engine::Button>(under, name);
    }
    // Presses the button of the popup on screen and waits for what it set off.
    void Press(const std::string& name) { Run("press " + name + "\nidle"); }
    // A real touch at the middle of the node, through whatever is drawn over it.
    void Tap(engine::Node* n) {
        engine::Canvas* canvas = engine::Canvas::Of(n);
        ASSERT_NE(canvas, nullptr);
        engine::Vec2 at = canvas->WorldToCanvas(n->position().xy());
        Run(fmt::format("tap-ui {} {}\nidle", at.x, at.y));
    }
    // The video the player watched to the end pays its reward, as the ad network's answer does.
    void EarnVideoReward() {
        Vexbrook::AdsController::InvokeOnce(Vexbrook::AdsController::Instance().OnUserEarnedRewardAction);
        Run("idle");
    }
    int HandId() {
        auto* hand = board().BlockListener();
        return hand ? hand->Id() : -1;
    }

    // The analytics events sent since the last call, without their times.
    nlohmann::json Events() {
        nlohmann::json events = engine().Single<services::AnalyticsJournal>().TakeSent();
        for (auto& e : events) e.erase("time");
        return events;
    }
    // The params of each event of that name, in order.
    static std::vector<nlohmann::json> ParamsOf(const nlohmann::json& events, const std::string& name) {
        std::vector<nlohmann::json> out;
        for (const auto& e : events)
            if (e["name"] == name) out.push_back(e["params"]);
        return out;
    }
    // An event's params as the journal keeps them: [name, value] pairs, in order.
    static nlohmann::json Params(std::initializer_list<std::pair<const char*, nlohmann::json>> pairs) {
        nlohmann::json out = nlohmann::json::array();
        for (const auto& [name, value] : pairs) out.push_back(nlohmann::json::array({name, value}));
        return out;
    }
    // The "sdk_ad_scene" of each "IAA" event.
    static std::vector<std::string> AdScenes(const nlohmann::json& events) {
        std::vector<std::string> out;
        for (const auto& p : ParamsOf(events, "IAA")) out.push_back(p[0][1]);
        return out;
    }

    std::vector<std::string> sounds;
};

}  // namespace runsetup_test
