/*
 * Checks how the local ad network starts up and answers loads: the delay, the fill rate, the
 * errors and the thread it calls back on. Answers cross to the main thread before they are stored,
 * so the tests step with Settle and only then read events, ad_ and error_.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include "AdTestSupport.h"
#include "engine/core/Node.h"

using services::AdErrorCode;
using services::AdFormat;
using Events = std::vector<std::string>;

TEST_F(AdNetworkTest, InitialisationAnswersFromTheNetworksThread) {
    bool done = false;
    network().Initialize([&done, onMain = Handover()] { onMain([&done] { done = true; }); });
    // Nothing has been stepped yet, so the network may not count as ready merely because the call
    // returned.
    EXPECT_FALSE(network().initialized());
    Settle();
    EXPECT_TRUE(done);
    EXPECT_TRUE(network().initialized());
    EXPECT_TRUE(allOffMain());
}

TEST_F(AdNetworkTest, ALoadAnswersAfterItsDelayFromTheNetworksThread) {
    Load(AdFormat::Rewarded, "ca-app-pub-test/rewarded");
    EXPECT_TRUE(network().busy());
    Settle(29);  // just short of 0.5 s
    EXPECT_TRUE(events.empty());
    Settle();
    ASSERT_EQ(events, Events{"loaded"});
    EXPECT_EQ(ad_->format(), AdFormat::Rewarded);
    EXPECT_EQ(ad_->unitId(), "ca-app-pub-test/rewarded");
    EXPECT_TRUE(ad_->IsReady());
    EXPECT_FALSE(network().busy());
    EXPECT_TRUE(allOffMain());
}

TEST_F(AdNetworkTest, TheFillRateDecidesWhichLoadsFill) {
    struct Case {
        const char* name;
        double setting;
        std::optional<bool> fillSwitch;
        int filled;  // of four loads
    };
    // A rate of 0.5 must fill exactly two of four loads, so the choice cannot be left to chance.
    // The switch, where given, beats the rate in both directions: off wins over 1, and on wins
    // over 0.
    const Case cases[] = {
        {"default", 1, std::nullopt, 4},
        {"never", 0, std::nullopt, 0},
        {"half, evenly spread", 0.5, std::nullopt, 2},
        {"out of range: every load", 7, std::nullopt, 4},
        {"switched off", 1, false, 0},
        {"switched on", 0, true, 4},
    };
    for (const auto& c : cases) {
        Restart();
        events.clear();
        settings().Set("ads_load_delay", 0);
        settings().Set("ads_fill", c.setting);
        if (c.fillSwitch) network().SetFill(*c.fillSwitch);
        for (int i = 0; i < 4; ++i) Load(AdFormat::Interstitial);
        Settle();
        EXPECT_EQ(std::count(events.begin(), events.end(), "loaded"), c.filled) << c.name;
        if (c.filled == 0) {
            EXPECT_EQ(error_.code, AdErrorCode::NoFill) << c.name;
            EXPECT_EQ(error_.message, "No fill") << c.name;
        }
    }
}

TEST_F(AdNetworkTest, ALoadWithoutAUnitIdFails) {
    settings().Set("ads_load_delay", 0);
    Load(AdFormat::Banner, "");
    Settle();
    EXPECT_EQ(events, Events{"failed to load"});
    EXPECT_EQ(error_.code, AdErrorCode::InvalidRequest);
}

TEST_F(AdNetworkTest, CallsFromTheNetworksOwnThreadWork) {
    // The game loads the next ad from the closed callback, on the network's thread.
    settings().Set("ads_load_delay", 0);
    auto first = Loaded(AdFormat::Interstitial);
    services::AdEvents e = Recording();
    // Replaces the recorded handler, so no "closed" appears and the list goes straight from
    // "opened" to "loaded". Load is called here from inside a callback; a network that held a
    // non-recursive lock of its own while calling back would hang.
    e.onClosed = [&net = network(), answer = Recorder()] {
        net.Load(AdFormat::Interstitial, "next", answer);
    };
    first->Show(e);
    Settle();
    network().CloseShown();
    Settle(2);
    EXPECT_EQ(events, (Events{"opened", "loaded"}));
    EXPECT_EQ(ad_->unitId(), "next");
}
