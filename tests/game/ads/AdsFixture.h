#pragma once
#include <gtest/gtest.h>
#include <mutex>
#include <string>
#include <vector>
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Settings.h"
#include "engine/store/PrefStore.h"
#include "game/ads/AdServiceManager.h"
#include "game/ads/IAdCallback.h"
#include "services/ads/LocalAdNetwork.h"
#include "services/analytics/AnalyticsJournal.h"
#include "support/StandInTest.h"

namespace ads_test {

// Hears a unit's events, from whichever thread they come.
class RecordingCallback : public KeshCore::IAdCallback {
public:
    void OnAdClosed(KeshCore::BaseAdUnit* s, bool earned) override {
        Add(s, earned ? "closed with reward" : "closed");
    }
    void OnAdOpened(KeshCore::BaseAdUnit* s) override { Add(s, "opened"); }
    void OnAdFailedToLoad(KeshCore::BaseAdUnit* s) override { Add(s, "failed to load"); }
    void OnAdLoaded(KeshCore::BaseAdUnit* s) override { Add(s, "loaded"); }
    void OnUserEarnedReward(KeshCore::BaseAdUnit* s) override { Add(s, "reward"); }

    // What the unit told, in order, and forgets it.
    std::vector<std::string> Take(const KeshCore::BaseAdUnit* unit) {
        std::lock_guard lock(mutex);
        std::vector<std::string> out;
        std::vector<Event> rest;
        for (auto& e : events) {
            if (e.sender == unit)
                out.push_back(e.what);
            else
                rest.push_back(e);
        }
        events = rest;
        return out;
    }

private:
    struct Event {
        const KeshCore::BaseAdUnit* sender;
        std::string what;
    };
    void Add(KeshCore::BaseAdUnit* sender, std::string what) {
        std::lock_guard lock(mutex);
        events.push_back({sender, std::move(what)});
    }
    std::mutex mutex;
    std::vector<Event> events;
};

// The ad layer as start-up leaves it: an application object that survives scene changes with
// the manager on it, over the stand-in network, whose loads answer on the next frame.
class AdsTest : public testing_support::StandInTest<services::LocalAdNetwork, services::AdNetwork> {
protected:
    AdsTest() { Boot(); }

    void Boot() {
        settings().Set("ads_load_delay", 0);
        engine::Log::TakeLines();
        app = root()->CreateChild("MyApplication");
        engine().DontDestroyOnLoad(app);
        manager = KeshCore::AdServiceManager::AttachTo(app);
    }
    // A relaunch, booted again, with ads on.
    void Relaunch() {
        Restart();
        engine().Single<engine::PrefStore>().DeleteKey(KeshCore::AdServiceManager::KEY_AD_ON);
        Boot();
    }
    // Starts the network and makes every ad as start-up does; waits for their loads.
    void StartAds(KeshCore::IAdCallback* callback = nullptr) {
        manager->InitializeAds(callback);
        Settle(4);
    }

    services::LocalAdNetwork& network() { return service(); }
    // Something is on screen: a full-screen ad or the banner.
    bool AdOnScreen() { return network().shownFormat().has_value() || network().bannerShown(); }
    // Closes the full-screen ad on screen and waits for the unit to take it in.
    void CloseAd() {
        ASSERT_TRUE(network().CloseShown());
        Settle(2);
    }
    void FinishAd() {
        ASSERT_TRUE(network().FinishShown());
        Settle(2);
    }
    // The log lines holding part, taken from the log since the last call.
    static int CountLog(const std::string& part) {
        int n = 0;
        for (const auto& line : engine::Log::TakeLines()) n += line.text.find(part) != std::string::npos;
        return n;
    }
    // The "sdk_ad_scene" of each "IAA" event since the last call.
    std::vector<std::string> IaaScenes() {
        std::vector<std::string> out;
        for (const auto& e : engine().Single<services::AnalyticsJournal>().TakeSent())
            if (e["name"] == "IAA") out.push_back(e["params"][0][1]);
        return out;
    }

    engine::Node* app = nullptr;
    KeshCore::AdServiceManager* manager = nullptr;
};

}  // namespace ads_test
