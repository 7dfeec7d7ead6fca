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
#include "game/gameplay/GameManager.h"
#include "game/meta/IAPController.h"
#include "game/popup/PopupAutomation.h"
#include "services/device/StandInAutomation.h"
#include "support/game/PopupSceneFixture.h"

namespace shop_test {

// The playing scene as start-up leaves it for the shop and the piggy bank: the app store has
// answered before the scene built its popups (they read the store's prices then), no popup is
// up, and the clock stands on a whole second. The driver's `purchase` answers the store's dialog
// and `idle` waits for the store's thread and the popup animations.
class StoreSceneTest : public testing_support::PopupSceneTest {
protected:
    StoreSceneTest() { Boot(); }

    void Boot() {
        services::RegisterServiceAutomation();
        Vexbrook::RegisterPopupAutomation();
        engine().Single<engine::Settings>().Set("store_init_delay", 0);
        Vexbrook::IAPController::Instance().OnInitialization();
        EXPECT_TRUE(StepUntil([] { return Vexbrook::IAPController::Instance().IsInitialized(); }));
        engine().clock().SetUtc(double(engine().clock().NowUtc()));
        LoadSceneWithNoPopup();
    }
    // The process again on the same data, at the same moment plus seconds.
    void Relaunch(double seconds = 0) {
        const double utc = engine().clock().NowUtcSeconds() + seconds;
        Restart();
        engine().clock().SetUtc(utc);
        Boot();
    }

    // Presses the button and lets the player answer the store's dialog.
    void Buy(engine::Button& button, const char* answer = "buy") {
        button.Press();
        Run(std::string("idle\npurchase ") + answer + "\nidle");
    }
};

}  // namespace shop_test
