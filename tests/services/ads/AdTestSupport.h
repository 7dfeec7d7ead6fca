#pragma once
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>
#include "engine/core/Engine.h"
#include "engine/core/Settings.h"
#include "services/ads/LocalAdNetwork.h"
#include "support/StandInTest.h"

// A stand-in ad network as the game uses it: every callback hands over to the main thread
// through the engine's queue, and what arrived is kept there in order.
class AdNetworkTest : public testing_support::StandInTest<services::LocalAdNetwork, services::AdNetwork> {
protected:
    services::LocalAdNetwork& network() { return service(); }

    // A load's answer, kept on the main thread.
    services::AdNetwork::LoadCallback Recorder() {
        return [this, onMain = Handover()](std::shared_ptr<services::Ad> ad, const services::AdError& error) {
            onMain([this, ad, error] {
                ad_ = ad;
                error_ = error;
                events.push_back(ad ? "loaded" : "failed to load");
            });
        };
    }
    void Load(services::AdFormat format, const std::string& unit = "unit-1") {
        network().Load(format, unit, Recorder());
    }
    // Loads one ad and waits for it.
    std::shared_ptr<services::Ad> Loaded(services::AdFormat format) {
        settings().Set("ads_load_delay", 0);
        Load(format);
        Settle();
        events.clear();
        return ad_;
    }

    services::AdEvents Recording() {
        auto onMain = Handover();
        auto record = [this, onMain](std::string what) { onMain([this, what] { events.push_back(what); }); };
        services::AdEvents e;
        e.onOpened = [record] { record("opened"); };
        e.onEarnedReward = [record](const services::AdReward& r) { record("reward " + r.type); };
        e.onClosed = [record] { record("closed"); };
        e.onFailedToShow = [record](const services::AdError& err) {
            record("failed to show: " + err.message);
        };
        return e;
    }

    std::vector<std::string> events;  // main thread only
    std::shared_ptr<services::Ad> ad_;
    services::AdError error_;
};
