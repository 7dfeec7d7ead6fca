#pragma once
#include <gtest/gtest.h>
#include <functional>
#include <initializer_list>
#include <utility>
#include <nlohmann/json.hpp>
#include <string>
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/DataManager.h"
#include "game/gameplay/GameManager.h"
#include "game/popup/DailyAutomation.h"
#include "game/popup/PopupAutomation.h"
#include "game/popup/PopupGameplayManager.h"
#include "game/ui/TransformUtils.h"
#include "services/analytics/AnalyticsJournal.h"
#include "support/game/PlayingSceneFixture.h"

namespace daily_test {

// The playing scene with no popup up, on a device clock that the test sets: each launch is a new
// process on the same data, at a local time in UTC.
class DailySceneTest : public testing_support::PlayingSceneTest {
protected:
    static constexpr engine::DateTime kFirstDay{2024, 3, 11, 10, 0, 0};

    DailySceneTest() { LaunchAt(kFirstDay); }

    // beforeLoad runs in the new process before the player data is read.
    void LaunchAt(const engine::DateTime& local, const std::function<void()>& beforeLoad = {}) {
        Restart();
        engine().clock().SetTimeZoneOffset(0);
        engine().clock().SetLocal(local);
        Vexbrook::RegisterPopupAutomation();
        Vexbrook::RegisterDailyAutomation();
        if (beforeLoad) beforeLoad();
        LoadPlayingScene();
        game().CloseAllPopups();
        StepFrames(1);
        Events();
    }
    static engine::DateTime Day(int daysAfterFirst) {
        engine::DateTime d = kFirstDay;
        d.day += daysAfterFirst;
        return d;
    }

    Vexbrook::DataManager& data() { return Vexbrook::DataManager::Instance(); }
    Vexbrook::PopupGameplayManager& popups() { return *game().PopupManager(); }
    template <class P>
    P& Popup(Vexbrook::PopupKey key) {
        return *popups().GetPopup<P>(key);
    }
    // Opens the popup and waits until it is shown and still.
    void Open(Vexbrook::PopupKey key) {
        popups().Open(key);
        Run("idle");
        ASSERT_EQ(popups().ShownKey(), key);
    }
    void CloseShown() {
        popups().Close();
        Run("idle");
    }
    static std::string TextOf(engine::Node* under, const std::string& name) {
        auto* text = KeshCore::TransformUtils::GetRecursive<engine::Text>(under, name);
        return text ? text->text : "<missing>";
    }
    // The analytics events sent since the last call: names and params only.
    nlohmann::json Events() {
        nlohmann::json events = engine().Single<services::AnalyticsJournal>().TakeSent();
        for (auto& e : events) e.erase("time");
        return events;
    }
    // An event as Events() gives it; its params in their order.
    static nlohmann::json Event(const char* service, const char* name,
                                std::initializer_list<std::pair<const char*, nlohmann::json>> params) {
        nlohmann::json list = nlohmann::json::array();
        for (const auto& [key, value] : params) list.push_back({key, value});
        return {{"name", name}, {"params", list}, {"service", service}};
    }
};

}  // namespace daily_test
