/*
 * Follows values from a JSON file in the data folder, or from a URL, through Fetch and Activate to
 * what GetValue returns, with the defaults beneath them. Fetch is answered on another thread into
 * a shared Answer, and Wait steps frames until it has come. A fetch alone changes no value: tests
 * read the outcome and Info() first, then call Activate and read the values. Restart serves to
 * check what is kept on the device and what happens to a pending answer.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <atomic>
#include <chrono>
#include <fstream>
#include <memory>
#include <optional>
#include <thread>
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "services/cloud/LocalRemoteSettings.h"
#include "support/EngineFixture.h"

using namespace std::chrono_literals;
using services::FetchFailureReason;
using services::LastFetchStatus;
using services::LocalRemoteSettings;
using services::TaskOutcome;
using services::ValueSource;

namespace {

// What a fetch answered, set from the service's thread.
struct Answer {
    // Atomic because the service's thread writes them while the test thread polls. No test expects
    // the initial Canceled, so an outcome that was never written cannot pass for a real one.
    std::atomic<bool> came{false};
    std::atomic<TaskOutcome> outcome{TaskOutcome::Canceled};
    std::atomic<bool> onMainThread{false};
};

class LocalRemoteSettingsTest : public testing_support::EngineTest {
protected:
    // Delay 0 keeps tests from waiting unless they set their own delay. Taking the log lines here
    // empties the log, so a test that counts lines does not see those from the setup.
    LocalRemoteSettingsTest() {
        settings().Set("remote_settings_delay", 0);
        remote().SetDefaults({{"coins", "30"}, {"banner", "false"}});
        engine::Log::TakeLines();
    }
    engine::Settings& settings() { return engine().Single<engine::Settings>(); }
    LocalRemoteSettings& remote() { return engine().Single<LocalRemoteSettings>(); }
    void WriteServerValues(const std::string& text) {
        // The temporary stream closes at the end of the statement, so the whole text is on disk
        // before a following Fetch; earlier contents are replaced.
        std::ofstream(engine().config().dataDir / "remote-settings.json") << text;
    }
    std::shared_ptr<Answer> Fetch() {
        // Shared with the callback, so an answer that comes after the test stopped waiting still
        // has somewhere valid to write.
        auto answer = std::make_shared<Answer>();
        const auto main = std::this_thread::get_id();
        remote().Fetch(0, [answer, main](TaskOutcome outcome) {
            answer->outcome = outcome;
            answer->onMainThread = std::this_thread::get_id() == main;
            // Set last: a thread that sees came as true also sees the outcome and the thread check
            // written before it.
            answer->came = true;
        });
        return answer;
    }
    // Steps frames (web replies come through the main thread) until the answer came; 5 s at most.
    bool Wait(const Answer& answer) {
        return StepUntil([&] { return answer.came.load(); });
    }
    std::string Value(const std::string& key) { return remote().GetValue(key).text; }
};

TEST_F(LocalRemoteSettingsTest, DefaultsServeUntilAFetchIsActivated) {
    WriteServerValues(R"({"coins": 50, "banner": true, "name": "x", "list": [1], "nested": {"a": 1}})");
    EXPECT_EQ(remote().GetValue("coins").source, ValueSource::Default);
    EXPECT_EQ(remote().GetValue("nothing").source, ValueSource::Static);
    // Long enough that the answer cannot come before it is looked for, even on a loaded machine.
    settings().Set("remote_settings_delay", 0.5);
    auto answer = Fetch();
    EXPECT_TRUE(remote().busy());
    ASSERT_TRUE(Wait(*answer));
    EXPECT_EQ(answer->outcome, TaskOutcome::Completed);
    EXPECT_FALSE(answer->onMainThread);
    EXPECT_EQ(remote().Info().status, LastFetchStatus::Success);
    // The fetch succeeded and the server says 50, yet the default still serves because nothing has
    // been activated.
    EXPECT_EQ(Value("coins"), "30");

    remote().Activate();
    EXPECT_EQ(remote().GetValue("coins").source, ValueSource::Remote);
    // Values are read as text whatever their JSON type: the number 50 becomes "50" and the boolean
    // true becomes "true".
    EXPECT_EQ(Value("coins"), "50");
    EXPECT_EQ(Value("banner"), "true");
    EXPECT_EQ(Value("name"), "x");
    EXPECT_EQ(remote().GetValue("list").source, ValueSource::Static);
    int ignored = 0;
    for (const auto& line : engine::Log::TakeLines())
        ignored += line.text.find("ignored") != std::string::npos;
    // One line each for "list" and "nested": an array and an object are not taken as values, while
    // the three plain entries beside them are.
    EXPECT_EQ(ignored, 2);
}

// A missing file counts as an empty set of values, not as an error, so the fetch completes and
// activating it leaves the defaults in place.
TEST_F(LocalRemoteSettingsTest, WithoutAFileTheServerHoldsNoValues) {
    auto answer = Fetch();
    ASSERT_TRUE(Wait(*answer));
    EXPECT_EQ(answer->outcome, TaskOutcome::Completed);
    remote().Activate();
    EXPECT_EQ(Value("coins"), "30");
}

TEST_F(LocalRemoteSettingsTest, AMalformedAnswerIsAFailedFetch) {
    // An object cut short, valid JSON whose top level is not an object, and an empty file. An
    // empty file therefore fails, unlike a missing one.
    for (const char* text : {"{\"coins\": 5", "[1, 2]", ""}) {
        WriteServerValues(text);
        auto answer = Fetch();
        ASSERT_TRUE(Wait(*answer));
        EXPECT_EQ(answer->outcome, TaskOutcome::Faulted) << text;
        EXPECT_EQ(remote().Info().status, LastFetchStatus::Failure);
        EXPECT_EQ(remote().Info().reason, FetchFailureReason::Error);
    }
}

TEST_F(LocalRemoteSettingsTest, ChosenOutcomes) {
    // A fixed clock makes the end of throttling exact: 1,000,000 s plus an hour of 3,600 s is
    // 1,003,600 s, or 1,003,600,000 ms.
    engine().clock().SetUtc(1'000'000);
    settings().Set("remote_settings_outcome", "throttled");
    auto throttled = Fetch();
    ASSERT_TRUE(Wait(*throttled));
    EXPECT_EQ(throttled->outcome, TaskOutcome::Faulted);
    EXPECT_EQ(remote().Info().reason, FetchFailureReason::Throttled);
    EXPECT_EQ(remote().Info().throttledEndMillis, (1'000'000 + 3600) * 1000LL);

    settings().Set("remote_settings_outcome", "failure");
    auto failed = Fetch();
    ASSERT_TRUE(Wait(*failed));
    EXPECT_EQ(remote().Info().reason, FetchFailureReason::Error);

    settings().Set("remote_settings_outcome", "never");
    auto never = Fetch();
    // A fetch that will never be answered does not count as busy, though its status stays Pending.
    EXPECT_FALSE(remote().busy());
    StepFrames(30);
    EXPECT_FALSE(never->came);
    EXPECT_EQ(remote().Info().status, LastFetchStatus::Pending);
}

// Activation replaces the whole active set instead of merging into it: the fetched values hold
// just "banner", so "coins" drops from 99 to its default of 30.
TEST_F(LocalRemoteSettingsTest, ASetValueLastsUntilTheNextActivation) {
    remote().SetActiveValue("coins", "99");
    EXPECT_EQ(Value("coins"), "99");
    WriteServerValues(R"({"banner": true})");
    auto answer = Fetch();
    ASSERT_TRUE(Wait(*answer));
    remote().Activate();
    EXPECT_EQ(Value("coins"), "30");
}

TEST_F(LocalRemoteSettingsTest, AnAnswerComesAfterItsDelayInFramesWhateverTheMachine) {
    settings().Set("remote_settings_delay", 0.5);
    auto answer = Fetch();
    // At 60 frames a second, 0.5 s is 30 frames: after 29 there must be no answer, and the 30th
    // must bring it without any wait on the wall clock.
    StepFrames(29);
    EXPECT_FALSE(answer->came);
    StepFrames(1);  // 0.5 s of frames: the frame that ends waits for the service's thread
    EXPECT_TRUE(answer->came);
}

TEST_F(LocalRemoteSettingsTest, ActivatedValuesAreKeptOnTheDeviceForTheNextLaunch) {
    WriteServerValues(R"({"coins": 50})");
    auto answer = Fetch();
    ASSERT_TRUE(Wait(*answer));
    remote().Activate();
    Restart();
    // The fixture's constructor does not run again on Restart, so the new service needs its
    // defaults set anew. "banner" was not in the fetched file and comes from them.
    remote().SetDefaults({{"coins", "30"}, {"banner", "false"}});
    EXPECT_EQ(remote().GetValue("coins").source, ValueSource::Remote) << "before any fetch";
    EXPECT_EQ(Value("coins"), "50");
    EXPECT_EQ(Value("banner"), "false");

    // A damaged copy on the device: the defaults serve, and the log says why.
    std::ofstream(engine().config().dataDir / LocalRemoteSettings::kActiveFile) << "{\"coins\": ";
    // The new context has to read the damaged copy written above as it starts on the same data
    // folder.
    Restart();
    remote().SetDefaults({{"coins", "30"}});
    EXPECT_EQ(Value("coins"), "30");
    bool told = false;
    for (const auto& line : engine::Log::TakeLines())
        told |= line.text.find("cannot be read") != std::string::npos;
    EXPECT_TRUE(told);
}

// The answer is due in 60 s but Restart must return within 5 s, so ending the service has to cut
// the wait short. The 20 ms pause afterwards gives a stray callback time to show itself.
TEST_F(LocalRemoteSettingsTest, ServiceGoneWhileAnAnswerWaitsNeverAnswers) {
    settings().Set("remote_settings_delay", 60);
    auto answer = Fetch();
    const auto before = std::chrono::steady_clock::now();
    Restart();
    EXPECT_LT(std::chrono::steady_clock::now() - before, 5s);
    std::this_thread::sleep_for(20ms);
    EXPECT_FALSE(answer->came);
}

TEST_F(LocalRemoteSettingsTest, TheDependencyCheckAnswersFromAnotherThread) {
    settings().Set("cloud_dependency_status", "UnavailableUpdating");
    std::atomic<bool> came{false};
    std::atomic<services::DependencyStatus> status{services::DependencyStatus::Available};
    remote().CheckAndFixDependencies([&](services::DependencyStatus s) {
        // The status is stored before came, so the loop below cannot see came set with the old
        // Available still in place.
        status = s;
        came = true;
    });
    ASSERT_TRUE(StepUntil([&] { return came.load(); }));
    EXPECT_EQ(status, services::DependencyStatus::UnavailableUpdating);
    EXPECT_EQ(LocalRemoteSettings::ParseDependencyStatus("Available"), services::DependencyStatus::Available);
    // Text that names no known status gives an empty result instead of falling back to one.
    EXPECT_FALSE(LocalRemoteSettings::ParseDependencyStatus("fine"));
}

// Adds a real HTTP server on a loopback port. The port is bound before the listening thread
// starts, so Url can be used as soon as the constructor ends, and the loop there waits up to 5 s
// for the server to run.
class RemoteSettingsUrlTest : public LocalRemoteSettingsTest {
protected:
    RemoteSettingsUrlTest() {
        server_.Get("/settings", [](auto&, httplib::Response& res) {
            res.set_content(R"({"coins": "75"})", "application/json");
        });
        server_.Get("/broken", [](auto&, httplib::Response& res) { res.status = 500; });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        while (!server_.is_running() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(1ms);
    }
    // Members of this class are destroyed before engine_, which belongs to the base, so the engine
    // has to be ended by hand here. stop() then makes the listening call return, which lets join()
    // finish.
    ~RemoteSettingsUrlTest() override {
        engine_.reset();  // the client first: its kept-alive connections would hold the server
        server_.stop();
        thread_.join();
    }
    std::string Url(const char* path) { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

TEST_F(RemoteSettingsUrlTest, FetchesTheValuesServedAtTheUrl) {
    WriteServerValues(R"({"coins": 1})");  // the URL wins over the file
    settings().Set("remote_settings_url", Url("/settings"));
    auto answer = Fetch();
    ASSERT_TRUE(Wait(*answer));
    EXPECT_EQ(answer->outcome, TaskOutcome::Completed);
    remote().Activate();
    EXPECT_EQ(Value("coins"), "75");
}

// A reply with status 500 is reported like malformed content: a faulted task with reason Error.
TEST_F(RemoteSettingsUrlTest, AServerErrorIsAFailedFetch) {
    settings().Set("remote_settings_url", Url("/broken"));
    auto answer = Fetch();
    ASSERT_TRUE(Wait(*answer));
    EXPECT_EQ(answer->outcome, TaskOutcome::Faulted);
    EXPECT_EQ(remote().Info().reason, FetchFailureReason::Error);
}

}  // namespace
