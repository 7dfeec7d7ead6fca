/*
 * Drives the local device service in a headless engine and compares what it leaves behind: log
 * lines, the toast state with its nodes, and SDL's clipboard. Toast time passes only through
 * StepFrames, so durations are counted in frames at 60 per second. Log checks take the lines out
 * of the log, so a test reads them once and keeps the result if it needs several checks.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <thread>
#include <vector>
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Text.h"
#include "services/device/LocalDevice.h"
#include "support/EngineFixture.h"

using services::LocalDevice;
using services::ToastLength;

class LocalDeviceTest : public testing_support::EngineTest {
protected:
    // The result is dropped on purpose: taking the lines clears out what the engine's start
    // logged, so that it can't satisfy a check.
    LocalDeviceTest() { engine::Log::TakeLines(); }
    LocalDevice& device() { return static_cast<LocalDevice&>(services::Device::Instance()); }
    static std::vector<std::string> Lines() {
        std::vector<std::string> out;
        for (auto& l : engine::Log::TakeLines()) out.push_back(l.text);
        return out;
    }
    static bool Has(const std::vector<std::string>& lines, const std::string& text) {
        return std::find(lines.begin(), lines.end(), text) != lines.end();
    }
    // The toast's text as drawn, or empty when none is on screen.
    std::string DrawnToast() {
        engine::Node* toast = engine::FindDescendant(engine().survivorsRoot(), "Toast");
        auto* text = toast ? engine::FindChild<engine::Text>(toast, "txtToast") : nullptr;
        return text ? text->text : "";
    }
};

TEST_F(LocalDeviceTest, ToastsAreLoggedAtOnceAndShownOneAfterAnotherForTheirLength) {
    device().ShowToast("Ads is not ready yet!", ToastLength::Short);
    device().ShowToast("Saved", ToastLength::Long);
    auto lines = Lines();
    EXPECT_TRUE(Has(lines, "ShowToast: Ads is not ready yet!"));
    EXPECT_TRUE(Has(lines, "ShowToast: Saved"));
    EXPECT_EQ(device().toastShown(), "Ads is not ready yet!");
    // The toast on show isn't counted as waiting: two asked for, one shown, one left.
    EXPECT_EQ(device().toastsWaiting(), 1u);
    StepFrames(1);
    EXPECT_EQ(DrawnToast(), "Ads is not ready yet!");

    StepFrames(118);  // 119 frames: just short of 2 s
    EXPECT_EQ(device().toastShown(), "Ads is not ready yet!");
    // Frame 120 completes the 2 s, and the next toast takes over in that same step; its nodes are
    // checked one frame later.
    StepFrames(1);
    EXPECT_EQ(device().toastShown(), "Saved");
    StepFrames(1);
    EXPECT_EQ(DrawnToast(), "Saved");

    // With the frame before, this makes 209 of the 210 frames in 3.5 s, so the toast must still be
    // up.
    StepFrames(208);  // 3.5 s after it came
    EXPECT_EQ(device().toastShown(), "Saved");
    StepFrames(1);
    EXPECT_EQ(device().toastShown(), std::nullopt);
    StepFrames(1);
    EXPECT_EQ(DrawnToast(), "");
}

TEST_F(LocalDeviceTest, ALongToastWrapsInsideTheWindowAndAShortOneFitsItsText) {
    device().ShowToast("Hi", ToastLength::Short);
    engine::Node* panel = engine::FindDescendant(engine().survivorsRoot(), "panelToast");
    ASSERT_NE(panel, nullptr);
    const auto small = panel->rectSize();
    // Lets the first toast run out its 2 s; otherwise the second would queue behind it and the
    // panel found would still be the small one.
    StepFrames(120);
    // The single space is the one place between words where the text can break.
    device().ShowToast(std::string(40, 'W') + " " + std::string(40, 'W'), ToastLength::Short);
    panel = engine::FindDescendant(engine().survivorsRoot(), "panelToast");
    ASSERT_NE(panel, nullptr);
    const auto big = panel->rectSize();
    EXPECT_LT(small.x, big.x);
    EXPECT_LE(big.x, 960);
    EXPECT_LT(small.y, big.y);
}

TEST_F(LocalDeviceTest, AToastFromAnotherThreadShowsOnTheMainThread) {
    LocalDevice& d = device();  // made on the main thread, as the boot does
    // Joined before the checks, so the call has returned and its log line must already be there,
    // while the toast itself waits for a frame.
    std::thread([&d] { d.ShowToast("from afar", ToastLength::Short); }).join();
    EXPECT_TRUE(Has(Lines(), "ShowToast: from afar"));
    EXPECT_EQ(device().toastShown(), std::nullopt);
    StepFrames(1);
    EXPECT_EQ(device().toastShown(), "from afar");
}

TEST_F(LocalDeviceTest, AHeadlessRunOpensNoAddressAndRefusesOthersThanWebOnes) {
    device().OpenUrl("https://example.com/brickmoor");
    device().OpenUrl("file:///etc/passwd");
    device().OpenUrl("");
    auto lines = Lines();
    EXPECT_TRUE(Has(lines, "OpenUrl: https://example.com/brickmoor (a headless run opens nothing)"));
    EXPECT_TRUE(Has(lines, "OpenUrl: \"file:///etc/passwd\" is not an http(s) address; nothing opened"));
    EXPECT_TRUE(Has(lines, "OpenUrl: \"\" is not an http(s) address; nothing opened"));
}

TEST_F(LocalDeviceTest, ShareAndCopyReachTheClipboardOnceVideoIsUpAndAreLoggedAlways) {
    device().CopyToClipboard("before video");  // no video subsystem: only logged
    EXPECT_TRUE(Has(Lines(), "CopyToClipboard: before video"));

    // SDL chooses its video driver during initialisation, so the hint has to come first; the dummy
    // driver needs no display.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    device().Share("Brickmoor", "https://store.example/brickmoor");
    char* clip = SDL_GetClipboardText();
    EXPECT_STREQ(clip, "https://store.example/brickmoor");
    // The text is a copy owned by the caller and has to go back through SDL's own allocator.
    SDL_free(clip);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    EXPECT_TRUE(Has(Lines(), "CopyToClipboard: https://store.example/brickmoor"));
}
