#pragma once
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdServiceManager.h"
#include "game/ads/AdsController.h"
#include "game/gameplay/BlockController.h"
#include "game/gameplay/BoardManager.h"
#include "game/gameplay/GameManager.h"
#include "game/meta/Cosmetics.h"
#include "game/popup/PopupAutomation.h"
#include "services/device/StandInAutomation.h"
#include "support/game/PopupSceneFixture.h"

namespace milestone_test {

// A classic run in the real playing scene, with the driver's view of the popups (`idle` waits
// for their animations) and of the stand-in services (`ad finish` ends the video on screen).
class MilestonePopupTest : public testing_support::PopupSceneTest {
protected:
    static constexpr int Fps = 60;

    MilestonePopupTest() {
        Vexbrook::RegisterPopupAutomation();
        services::RegisterServiceAutomation();
        Run("start classic\nidle");
        Events();
    }

    // The ad service started as the application does, so that videos show and pay.
    void StartAds() {
        engine().Single<engine::Settings>().Set("ads_load_delay", 0);
        engine::Node* app = root()->CreateChild("MyApplication");
        engine().DontDestroyOnLoad(app);
        KeshCore::AdServiceManager::AttachTo(app)->InitializeAds(&Vexbrook::AdsController::Instance());
        Run("idle");
        Events();
    }

    // A run whose highest block is mark, where a shot into column 2 merges with the blocks of
    // id from placed around (2, 6): one neighbour makes from + 1, two make from + 2.
    void ShootInto(int mark, int from, int neighbours, const std::string& more = "") {
        std::string script = fmt::format("start classic {}\nclear-board\n", mark);
        script += neighbours == 1 ? fmt::format("place 2 6 {}\n", from)
                                  : fmt::format("place 1 6 {0}\nplace 3 6 {0}\n", from);
        Run(script + more + fmt::format("hand {}\nshoot 2\nidle", from));
    }

    // Lets the no-thanks button fade in and answer.
    void WaitForNoThanks() { StepFrames(3 * Fps + 2); }
};

}  // namespace milestone_test
