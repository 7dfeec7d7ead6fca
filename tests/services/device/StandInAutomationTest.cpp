/*
 * Runs automation scripts against the local ad network and app store. A test makes a request in
 * C++, then Run steps the engine while a script plays the user's part, answering the ad or
 * purchase dialog. The outcome is read from three sides: the JSON the script dumped, the failure
 * reason it ended with, and the callbacks noted in `heard`.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>
#include "engine/automation/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/Settings.h"
#include "services/ads/LocalAdNetwork.h"
#include "services/device/StandInAutomation.h"
#include "services/purchases/LocalAppStore.h"
#include "support/EngineFixture.h"

using services::AdFormat;

namespace {
// The runner needs a host, but the scripts here neither restart nor take screenshots, so both are
// stubs.
class NoHost : public engine::ScriptHost {
public:
    void Restart() override {}
    bool Screenshot(const std::string&, std::string* error) override {
        *error = "no backend";
        return false;
    }
};
}  // namespace

// The stand-ins driven by scripts, the way a scenario test or a bug report drives them. The
// callbacks here append to `heard` on the stand-ins' threads; the scripts' `idle` must wait for
// them.
class StandInAutomationTest : public testing_support::EngineTest {
protected:
    // The delay is zeroed before a test starts the store, so that one `idle` is enough to have it
    // ready.
    StandInAutomationTest() {
        services::RegisterServiceAutomation();
        engine().Single<engine::Settings>().Set("store_init_delay", 0);
        ads();  // made on the main thread, as the boot does
        store();
    }
    services::LocalAdNetwork& ads() { return engine().Single<services::LocalAdNetwork>(); }
    services::LocalAppStore& store() { return engine().Single<services::LocalAppStore>(); }

    // Runs a script to its end: the dumps it printed, and the failure's reason ("" when none).
    std::vector<nlohmann::json> Run(const std::string& script) {
        int bad = 0;
        std::string error;
        std::ostringstream out;
        engine::ScriptRunner runner(engine::ScriptParser::Parse(script, &bad, &error), host_, out);
        EXPECT_EQ(bad, 0) << error;
        while (runner.WantsFrame()) engine().Step();
        // Overwritten by each run, so it has to be checked before the next one.
        failure = runner.errorReason();
        std::vector<nlohmann::json> dumps;
        // The output is read as one JSON value per line; any other text would make parse throw.
        std::istringstream lines(out.str());
        for (std::string line; std::getline(lines, line);) dumps.push_back(nlohmann::json::parse(line));
        return dumps;
    }
    void Hear(const std::string& what) {
        std::lock_guard lock(mutex_);
        heard_.push_back(what);
    }
    // Returns a copy made under the lock, so the caller can compare it while the services' threads
    // go on appending.
    std::vector<std::string> heard() {
        std::lock_guard lock(mutex_);
        return heard_;
    }
    // Only asks for the ad. It can be shown after a script has run `idle`; with no fill the
    // pointer is null and loaded_ ends up empty.
    void LoadRewarded() {
        ads().Load(AdFormat::Rewarded, "unit",
                   [this](std::shared_ptr<services::Ad> ad, const services::AdError&) {
                       loaded_ = ad;
                       Hear(ad ? "loaded" : "no fill");
                   });
    }
    // The callbacks are matched by position: opened, reward, closed, failed to show.
    services::AdEvents Events() {
        return {[this] { Hear("opened"); }, [this](const services::AdReward&) { Hear("reward"); },
                [this] { Hear("closed"); }, [this](const services::AdError&) { Hear("failed to show"); }};
    }

    std::string failure;
    std::shared_ptr<services::Ad> loaded_;  // set on the network's thread, read after `idle`

private:
    NoHost host_;
    // Guards heard_ alone; loaded_ relies on `idle` for its ordering.
    std::mutex mutex_;
    std::vector<std::string> heard_;
};

TEST_F(StandInAutomationTest, AdsAreFinishedOrClosedFromAScript) {
    LoadRewarded();
    Run("idle\n");
    ASSERT_EQ(heard(), std::vector<std::string>{"loaded"});
    loaded_->Show(Events());
    auto dumps = Run("dump\nframes 60\nad finish\nidle\ndump\n");
    EXPECT_EQ(failure, "");
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_EQ(dumps[0]["adShown"], "rewarded");
    EXPECT_EQ(dumps[0]["bannerShown"], false);
    // Checked before the value is read: operator[] on a non-const JSON object adds a missing key
    // as null, so is_null alone would also pass if the dump left the key out.
    EXPECT_TRUE(dumps[1].contains("adShown"));
    EXPECT_TRUE(dumps[1]["adShown"].is_null());
    EXPECT_EQ(heard(), (std::vector<std::string>{"loaded", "opened", "reward", "closed"}));

    LoadRewarded();
    Run("idle\n");
    loaded_->Show(Events());
    // Closing instead of finishing ends the ad without a reward, so "closed" is heard again but
    // "reward" is not.
    Run("frames 60\nad close\nidle\n");
    const auto all = heard();
    EXPECT_EQ(all.back(), "closed");
    EXPECT_EQ(std::count(all.begin(), all.end(), "reward"), 1);  // from the first show only
}

TEST_F(StandInAutomationTest, FillIsSwitchedFromAScript) {
    Run("ads fill off\n");
    LoadRewarded();
    // `idle` comes before `ads fill on`, so that the first load is answered while fill is still
    // off.
    Run("idle\nads fill on\n");
    LoadRewarded();
    Run("idle\n");
    EXPECT_EQ(heard(), (std::vector<std::string>{"no fill", "loaded"}));
}

TEST_F(StandInAutomationTest, ThePurchaseDialogIsAnsweredFromAScript) {
    store().Initialize({{"com.vexbrook.pack1"}}, nullptr);
    Run("idle\n");
    // Left, the words that follow `purchase` in the script; right, what the callback should note:
    // "bought" or the failure's name.
    const char* answers[][2] = {{"buy", "bought"},
                                {"cancel", "UserCancelled"},
                                {"duplicate", "DuplicateTransaction"},
                                {"fail PaymentDeclined", "PaymentDeclined"}};
    for (const auto& [answer, outcome] : answers) {
        // A bought product counts as a duplicate until it is confirmed, so without this the
        // "cancel" round would be refused before its dialog opened.
        store().ConfirmPendingPurchase("com.vexbrook.pack1");  // the last round's, if it bought
        store().Purchase("com.vexbrook.pack1", [this](const services::PurchaseResult& r) {
            Hear(r.succeeded() ? "bought" : ToString(*r.failure));
        });
        // For the last row this gives `dump`, `purchase fail PaymentDeclined`, `idle`, `dump`: one
        // dump with the dialog open and one after the answer.
        auto dumps = Run(std::string("dump\npurchase ") + answer + "\nidle\ndump\n");
        EXPECT_EQ(failure, "") << answer;
        ASSERT_EQ(dumps.size(), 2u);
        EXPECT_EQ(dumps[0]["purchaseDialog"], "com.vexbrook.pack1") << answer;
        EXPECT_TRUE(dumps[1]["purchaseDialog"].is_null()) << answer;
        EXPECT_EQ(heard().back(), outcome) << answer;
    }
}

// No ad is showing and no purchase is open, so well-formed commands fail for want of a target and
// malformed ones with a usage text. `ads fill` is refused by its argument count, whereas
// `purchase` reports its whole usage even for one word too many.
TEST_F(StandInAutomationTest, CommandsThatCannotBeCarriedOutFailTheScript) {
    const char* cases[][2] = {
        {"ad finish", "no full-screen ad is on screen"},
        {"ad close", "no full-screen ad is on screen"},
        {"ad skip", "ad takes finish or close"},
        {"ads fill maybe", "ads takes fill on or fill off"},
        {"ads fill", "ads takes 2 argument(s)"},
        {"purchase buy", "no purchase dialog is on screen"},
        {"purchase fail", "purchase takes buy, cancel, duplicate or fail REASON"},
        {"purchase refund", "purchase takes buy, cancel, duplicate or fail REASON"},
        {"purchase buy now", "purchase takes buy, cancel, duplicate or fail REASON"},
        {"purchase fail Bogus", "\"Bogus\" is not a purchase failure reason"},
    };
    for (const auto& [script, reason] : cases) {
        Run(script);
        EXPECT_EQ(failure, reason) << script;
    }
}
