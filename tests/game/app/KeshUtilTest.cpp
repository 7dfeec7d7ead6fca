/*
 * Tests the static helpers for toasts, sharing, rating, the privacy page and the device's clock.
 * What a helper does is read back from the information lines in the log, and a toast also from the
 * local device. Each reading of the log empties it, so a test sees only what was written since the
 * reading before.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "game/app/KeshUtil.h"
#include "services/device/LocalDevice.h"
#include "support/EngineFixture.h"

using KeshCore::KeshUtil;
using Lines = std::vector<std::string>;

namespace {

class KeshUtilTest : public testing_support::EngineTest {
protected:
    // Drops the lines logged while the engine started, so a test's first reading holds only its
    // own.
    KeshUtilTest() { engine::Log::TakeLines(); }
    services::LocalDevice& device() {
        return static_cast<services::LocalDevice&>(services::Device::Instance());
    }
    engine::Settings& settings() { return engine().Single<engine::Settings>(); }
    // The information lines since the last call.
    static Lines InfoLines() {
        Lines out;
        // Taking the lines removes those of the other levels too, so they cannot be read
        // afterwards.
        for (auto& l : engine::Log::TakeLines())
            if (l.level == engine::LogLevel::Info) out.push_back(l.text);
        return out;
    }
    static bool Has(const Lines& lines, const std::string& text) {
        return std::find(lines.begin(), lines.end(), text) != lines.end();
    }
};

constexpr const char* kStorePage = "https://play.google.com/store/apps/details?id=com.vexbrook.brickmoor";

TEST_F(KeshUtilTest, ToastsAreLoggedAndShownShortOrLong) {
    // At 60 frames a second, 120 frames are two seconds and 210 are three and a half. ShowToast
    // picks the short time for 0 and the long one for 2.
    const struct {
        std::function<void(const std::string&)> show;
        int frames;  // on screen
    } cases[] = {
        {KeshUtil::ShowShortToast, 120},
        {KeshUtil::ShowLongToast, 210},
        {[](const std::string& m) { KeshUtil::ShowToast(m, 0); }, 120},
        {[](const std::string& m) { KeshUtil::ShowToast(m, 2); }, 210},
    };
    for (const auto& c : cases) {
        // A new context for each case keeps a toast of the case before off the screen.
        Restart();
        engine::Log::TakeLines();
        c.show("Ads is not ready yet!");
        EXPECT_TRUE(Has(InfoLines(), "ShowToast: Ads is not ready yet!"));
        // Checking one frame before the end and again at the end fixes the time on screen to the
        // exact frame.
        StepFrames(c.frames - 1);
        EXPECT_EQ(device().toastShown(), "Ads is not ready yet!") << c.frames;
        StepFrames(1);
        EXPECT_EQ(device().toastShown(), std::nullopt) << c.frames;
    }
}

TEST_F(KeshUtilTest, SharingCopiesTheStorePageWithTheGivenSubjectAndRatingOpensIt) {
    // The text that reaches the clipboard is the store page, not the second argument.
    KeshUtil::ShareApp("Brickmoor", "not shared");
    const Lines shared = InfoLines();
    EXPECT_TRUE(Has(shared, std::string("CopyToClipboard: ") + kStorePage));
    EXPECT_TRUE(
        Has(shared, "Share \"Brickmoor\": no share sheet on this platform; the text goes to the clipboard"));

    KeshUtil::RateApp();
    const Lines rated = InfoLines();
    EXPECT_TRUE(Has(rated, "RateApp Clicked!"));
    EXPECT_TRUE(Has(rated, std::string("OpenUrl: ") + kStorePage + " (a headless run opens nothing)"));
}

TEST_F(KeshUtilTest, TheStorePageComesFromTheSettingsAndWithoutOneRatingOnlyLogs) {
    // The package name is joined directly to this address, so the address has to end in its own
    // slash.
    settings().Set(KeshUtil::STORE_DETAILS_URL_SETTING, "https://store.example/app/");
    settings().Set(KeshUtil::PACKAGE_NAME_SETTING, "org.example.game");
    EXPECT_EQ(KeshUtil::StorePageUrl(), "https://store.example/app/org.example.game");

    settings().Set(KeshUtil::STORE_DETAILS_URL_SETTING, "");
    KeshUtil::RateApp();
    // Comparing the whole list, not searching it, also proves that no page was opened.
    EXPECT_EQ(InfoLines(), Lines{"RateApp Clicked!"});
}

TEST_F(KeshUtilTest, ThePrivacyPageOpensInTheBrowser) {
    KeshUtil::OpenPrivacyUrl(KeshUtil::PrivacyUrl());
    EXPECT_TRUE(
        Has(InfoLines(), "OpenUrl: https://brickmoor.example/privacy (a headless run opens nothing)"));
}

TEST_F(KeshUtilTest, TimesFollowTheDeviceClock) {
    // The seconds drop the fraction, while the milliseconds keep it as 250. A quarter is exact in
    // binary, so both can be compared for equality.
    engine().clock().SetUtc(1700000000.25);
    EXPECT_EQ(KeshUtil::CurrentSeconds(), 1700000000);
    EXPECT_EQ(KeshUtil::CurrentTimeMillis(), 1700000000250);
}

}  // namespace
