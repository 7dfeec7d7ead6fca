/*
 * Checks that the local social login answers Init one frame later, not inside the call, and that
 * the configured outcome decides both the answer and IsInitialized.
 */
#include <gtest/gtest.h>
#include <optional>
#include "engine/core/Settings.h"
#include "services/crash/LocalSocialLogin.h"
#include "support/EngineFixture.h"

class LocalSocialLoginTest : public testing_support::EngineTest {};

TEST_F(LocalSocialLoginTest, InitAnswersOnALaterFrameWithTheConfiguredOutcome) {
    for (const char* outcome : {"success", "failure", "bogus"}) {
        Restart();
        engine().Single<engine::Settings>().Set("social_login_outcome", outcome);
        auto& login = static_cast<services::LocalSocialLogin&>(services::SocialLogin::Instance());
        std::optional<bool> answer;
        login.Init([&](bool ok) { answer = ok; });
        EXPECT_FALSE(answer) << outcome;
        StepFrames(1);
        // An unknown outcome such as "bogus" counts as success; of these three, "failure" alone
        // gives false.
        const bool expected = std::string(outcome) != "failure";
        EXPECT_EQ(answer, expected) << outcome;
        EXPECT_EQ(login.IsInitialized(), expected) << outcome;
    }
}
