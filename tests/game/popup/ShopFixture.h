#pragma once
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/DataManager.h"
#include "game/gameplay/GameManager.h"
#include "game/meta/IAPController.h"
#include "game/popup/PopupAutomation.h"
#include "game/popup/PopupGameplayManager.h"
#include "game/ui/TransformUtils.h"
#include "services/analytics/AnalyticsJournal.h"
#include "services/device/StandInAutomation.h"
#include "support/game/PlayingSceneFixture.h"

namespace shop_test {

// The playing scene as start-up leaves it for the shop and the piggy bank: the app store has
// answered before the scene built its popups (they read the store's prices then), no popup is
// up, and the clock stands on a whole second. The driver's `purchase` answers the store's dialog
// and `idle` waits for the store's thread and the popup animations.
class StoreSceneTest : public testing_support::PlayingSceneTest {
protected:
    StoreSceneTest() { Boot(); }

    void Boot() {
        services::RegisterServiceAutomation();
        Vexbrook::RegisterPopupAutomation();
        engine().Single<engine::Settings>().Set("store_init_delay", 0);
        Vexbrook::IAPController::Instance().OnInitialization();
        EXPECT_TRUE(StepUntil([] { return Vexbrook::IAPController::Instance().IsInitialized(); }));
        engine().clock().SetUtc(double(engine().clock().NowUtc()));
        LoadPlayingScene();
        game().CloseAllPopups();
        StepFrames(1);
        Events();
    }
    // The process again on the same data, at the same moment plus seconds.
    void Relaunch(double seconds = 0) {
        const double utc = engine().clock().NowUtcSeconds() + seconds;
        Restart();
        engine().clock().SetUtc(utc);
        Boot();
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
    engine::Button& ButtonOf(engine::Node* under, const std::string& name) {
        return *KeshCore::TransformUtils::GetRecursive<engine::Button>(under, name);
    }
    // Presses the button and lets the player answer the store's dialog.
    void Buy(engine::Button& button, const char* answer = "buy") {
        button.Press();
        Run(std::string("idle\npurchase ") + answer + "\nidle");
    }
    // The analytics events sent since the last call, without their times.
    nlohmann::json Events() {
        nlohmann::json events = engine().Single<services::AnalyticsJournal>().TakeSent();
        for (auto& e : events) e.erase("time");
        return events;
    }
    static std::vector<std::string> Names(const nlohmann::json& events) {
        std::vector<std::string> names;
        for (const auto& e : events) names.push_back(e["name"]);
        return names;
    }
};

}  // namespace shop_test
