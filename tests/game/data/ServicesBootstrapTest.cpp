/*
 * Checks what adding a ServicesBootstrap component sets going: the social login with its
 * activation reports, crash reporting, and the choice of the service key. The component is added
 * to a node and frames are stepped, because part of the work ends only after the call that adds
 * it. Outcomes are steered through engine settings and read back from the local login service and
 * the log.
 */
#include <gtest/gtest.h>
#include <filesystem>
#include <string>
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Settings.h"
#include "game/data/ServicesBootstrap.h"
#include "services/crash/CrashReporting.h"
#include "services/crash/LocalSocialLogin.h"
#include "support/EngineFixture.h"

using Vexbrook::ServicesBootstrap;

class ServicesBootstrapTest : public testing_support::EngineTest {
protected:
    services::LocalSocialLogin& login() {
        // The cast is unchecked, so it holds only while the engine under test installs
        // LocalSocialLogin as the login service.
        return static_cast<services::LocalSocialLogin&>(services::SocialLogin::Instance());
    }
    // Every call makes another node with its own component, which is how a test repeats the
    // creation.
    void AddBootstrap() { root()->CreateChild("services")->AddComponent<ServicesBootstrap>(); }
};

TEST_F(ServicesBootstrapTest, LoginIsInitialisedOnceAndEveryCreationReportsAnActivation) {
    AddBootstrap();
    EXPECT_EQ(login().activations(), 0) << "the first activation waits for the initialisation";
    StepFrames(1);
    EXPECT_TRUE(login().IsInitialized());
    EXPECT_EQ(login().activations(), 1);

    AddBootstrap();
    EXPECT_EQ(login().activations(), 2) << "an initialised service is told at once";
}

TEST_F(ServicesBootstrapTest, AFailedLoginReportsNoActivation) {
    // Set before the component exists, because adding it starts the login.
    engine().Single<engine::Settings>().Set("social_login_outcome", "failure");
    AddBootstrap();
    StepFrames(2);
    EXPECT_EQ(login().activations(), 0);
}

TEST_F(ServicesBootstrapTest, StartTurnsCrashReportingOnWithoutLoggingTheKey) {
    // Empties the log, so the lines searched below come from this start alone.
    engine::Log::TakeLines();
    AddBootstrap();
    StepFrames(1);
    EXPECT_TRUE(services::CrashReporting::Instance().started());
    EXPECT_TRUE(std::filesystem::is_directory(dir_.path() / "data" / "crashes"));
    bool startLine = false;
    for (auto& line : engine::Log::TakeLines()) {
        EXPECT_EQ(line.text.find(ServicesBootstrap::DEFAULT_SERVICE_KEY), std::string::npos) << line.text;
        // One matching line is enough, hence the |=, whereas the check for the key above must hold
        // for every line.
        startLine |= line.text.find(
                         "crash reporting on, log level verbose, in-app messaging on, "
                         "performance metrics on") != std::string::npos;
    }
    EXPECT_TRUE(startLine);
}

TEST_F(ServicesBootstrapTest, AMalformedKeySettingFallsBackToTheBuiltInKey) {
    auto& settings = engine().Single<engine::Settings>();
    settings.Set(ServicesBootstrap::SERVICE_KEY_SETTING, "ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(ServicesBootstrap::ServiceKey(), "ABCDEFGHIJKLMNOPQRST");
    // The good key has twenty capital letters. These fail in turn by length, by lower case and by
    // an underscore in the last place.
    for (const char* bad : {"short", "abcdefghijklmnopqrst", "ABCDEFGHIJKLMNOPQRS_"}) {
        settings.Set(ServicesBootstrap::SERVICE_KEY_SETTING, bad);
        // Drops earlier lines, so that the single warning counted below belongs to this key.
        engine::Log::TakeLines();
        EXPECT_EQ(ServicesBootstrap::ServiceKey(), ServicesBootstrap::DEFAULT_SERVICE_KEY) << bad;
        auto lines = engine::Log::TakeLines();
        ASSERT_EQ(lines.size(), 1u) << bad;
        EXPECT_EQ(lines[0].level, engine::LogLevel::Warning);
    }
}
