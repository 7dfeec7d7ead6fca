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
#include "game/data/DataManager.h"
#include "game/gameplay/BlockController.h"
#include "game/gameplay/BoardManager.h"
#include "game/gameplay/GameManager.h"
#include "game/meta/Cosmetics.h"
#include "game/popup/PopupAutomation.h"
#include "game/popup/PopupGameplayManager.h"
#include "game/ui/TransformUtils.h"
#include "services/analytics/AnalyticsJournal.h"
#include "services/device/StandInAutomation.h"
#include "support/game/PlayingSceneFixture.h"

namespace milestone_test {

// A classic run in the real playing scene, with the driver's view of the popups (`idle` waits
// for their animations) and of the stand-in services (`ad finish` ends the video on screen).
class MilestonePopupTest : public testing_support::PlayingSceneTest {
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

    Vexbrook::PopupGameplayManager& popups() { return *game().PopupManager(); }
    template <class P>
    P& Popup(Vexbrook::PopupKey key) {
        return *popups().GetPopup<P>(key);
    }
    Vexbrook::DataManager& data() { return Vexbrook::DataManager::Instance(); }
    Vexbrook::PopupKey Shown() { return popups().ShownKey(); }

    engine::Node* Find(engine::Node* under, const std::string& name) {
        return KeshCore::TransformUtils::GetTransformRecursive(under, name);
    }
    engine::Button& ButtonOf(engine::Node* under, const std::string& name) {
        return *KeshCore::TransformUtils::GetRecursive<engine::Button>(under, name);
    }
    std::string TextOf(engine::Node* under, const std::string& name) {
        auto* text = KeshCore::TransformUtils::GetRecursive<engine::Text>(under, name);
        return text ? text->text : "<missing>";
    }
    // Lets the no-thanks button fade in and answer.
    void WaitForNoThanks() { StepFrames(3 * Fps + 2); }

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
    // The first event of that name, or null.
    static nlohmann::json EventNamed(const nlohmann::json& events, const std::string& name) {
        for (const auto& e : events)
            if (e["name"] == name) return e;
        return nullptr;
    }
};

}  // namespace milestone_test
