#pragma once
#include <gtest/gtest.h>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/gameplay/GameManager.h"
#include "game/popup/DailyAutomation.h"
#include "game/popup/PopupAutomation.h"
#include "support/game/PopupSceneFixture.h"

namespace daily_test {

// The playing scene with no popup up, on a device clock that the test sets: each launch is a new
// process on the same data, at a local time in UTC.
class DailySceneTest : public testing_support::PopupSceneTest {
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
        LoadSceneWithNoPopup();
    }
    static engine::DateTime Day(int daysAfterFirst) {
        engine::DateTime d = kFirstDay;
        d.day += daysAfterFirst;
        return d;
    }

    void CloseShown() {
        popups().Close();
        Run("idle");
    }
};

}  // namespace daily_test
