#pragma once
#include <gtest/gtest.h>
#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/store/PrefStore.h"
#include "support/EngineFixture.h"

namespace data_test {

// A fresh context on a real store, with the device clock at a fixed local time (UTC+2).
class DataTest : public testing_support::EngineTest {
protected:
    static constexpr int kZone = 2 * 3600;
    static constexpr engine::DateTime kNow{2024, 3, 10, 15, 30, 0};

    DataTest() {
        SetClock(kNow);
        engine::Log::TakeLines();
    }

    void SetClock(const engine::DateTime& local) {
        engine().clock().SetTimeZoneOffset(kZone);
        engine().clock().SetLocal(local);
    }
    // A relaunch at the moment the clock shows (a fresh context starts at the real time).
    void Restart() {
        const double utc = engine().clock().NowUtcSeconds();
        EngineTest::Restart();
        engine().clock().SetTimeZoneOffset(kZone);
        engine().clock().SetUtc(utc);
    }
    void RestartAt(const engine::DateTime& local) {
        EngineTest::Restart();
        SetClock(local);
    }
    engine::PrefStore& prefs() { return engine().Single<engine::PrefStore>(); }
    engine::Settings& settings() { return engine().Single<engine::Settings>(); }
    int64_t now() { return engine().clock().NowUtc(); }
    // The analytics events sent in this data folder, one JSON line each.
    std::string AnalyticsLines() {
        std::ifstream in(engine().config().dataDir / "analytics.jsonl");
        return {std::istreambuf_iterator<char>(in), {}};
    }

    // Lines of that level holding the text, taken from the log since the last call.
    static int CountLog(engine::LogLevel level, const std::string& part) {
        int n = 0;
        for (const auto& line : engine::Log::TakeLines())
            if (line.level == level && line.text.find(part) != std::string::npos) ++n;
        return n;
    }

    // Steps frames until pred holds, for at most five seconds of wall time (answers that come
    // from another thread).
    bool StepUntil(const std::function<bool()>& pred) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!pred()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            StepFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
};

}  // namespace data_test
