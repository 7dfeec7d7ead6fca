/*
 * Tests the settings popup over the home screen: the sound and music switches, sharing, and where
 * each exit leads. The constructor hooks onSwitches so that the values the game applies are
 * recorded next to what is stored and which icon is shown, and a switch counts as working only
 * when all three agree. Sharing is read from the log and the events, and the exits from the popups
 * that open.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/ui/Image.h"
#include "game/data/GameDataModel.h"
#include "game/popup/HomeFixture.h"

namespace home_test {
namespace {
using Vexbrook::PopupKey;
constexpr PopupKey SETTING = PopupKey::SETTING;

class PopupSettingTest : public HomeSceneTest {
protected:
    PopupSettingTest() {
        game().onSwitches = [this](bool sound, bool music) { applied = {sound, music}; };
    }
    std::string IconOf(const char* button) {
        // A button without an image or a sprite gives a readable placeholder, but the button
        // itself has to exist.
        auto* image = Find(PopupNode(SETTING), button)->GetComponent<engine::Image>();
        return image && image->sprite ? image->sprite->name : "<none>";
    }
    // Stays empty until a switch is applied, which keeps never applied apart from both switched
    // off. The pair holds sound first, then music.
    std::optional<std::pair<bool, bool>> applied;
};

TEST_F(PopupSettingTest, EachSwitchFlipsIsStoredAppliedAndShownByItsIcon) {
    struct Case {
        const char* button;
        bool (*stored)();
        const char *onIcon, *offIcon;
        std::pair<bool, bool> appliedWhenOff;
    };
    // Each case expects the other switch to stay on, so a button that changed both or the wrong
    // one would be caught.
    const Case cases[] = {{"btnSound",
                           Vexbrook::GameDataModel::LoadSoundData,
                           "icon sound on",
                           "icon sound off",
                           {false, true}},
                          {"btnMusic",
                           Vexbrook::GameDataModel::LoadMusicData,
                           "icon music on",
                           "icon music off",
                           {true, false}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Open(SETTING);
        EXPECT_EQ(IconOf(c.button), c.onIcon);
        Press(c.button);
        EXPECT_FALSE(c.stored());
        EXPECT_EQ(applied, c.appliedWhenOff);
        EXPECT_EQ(IconOf(c.button), c.offIcon);
        Relaunch();
        // The hook from the constructor does not outlast the relaunch and is set again, or the
        // second flip would go unrecorded.
        game().onSwitches = [this](bool sound, bool music) { applied = {sound, music}; };
        EXPECT_EQ(IconOf(c.button), c.offIcon) << "a new scene shows the stored choice";
        Open(SETTING);
        Press(c.button);
        EXPECT_TRUE(c.stored());
        EXPECT_EQ(applied, std::make_pair(true, true));
        EXPECT_EQ(IconOf(c.button), c.onIcon);
        game().CloseAllPopups();
    }
}

TEST_F(PopupSettingTest, ShareHandsTheStorePageToTheDeviceAndCountsIt) {
    // The two settings are joined with nothing between them, so the first has to end where the
    // package name begins.
    engine().Single<engine::Settings>().Set("store_details_url", "https://store.example/details?id=");
    engine().Single<engine::Settings>().Set("package_name", "com.vexbrook.brickmoor");
    Open(SETTING);
    engine::Log::TakeLines();
    Press("btnShare");
    std::vector<std::string> lines;
    for (const auto& l : engine::Log::TakeLines()) lines.push_back(l.text);
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "CopyToClipboard: https://store.example/details?id=com.vexbrook.brickmoor"),
              lines.end());
    EXPECT_EQ(Names(Events()), std::vector<std::string>{"share"});
    EXPECT_EQ(Shown(), SETTING) << "sharing leaves the settings up";
}

TEST_F(PopupSettingTest, EveryWayOutGoesHomeExceptTheRatingForm) {
    for (const char* button : {"btnHome", "btnClose", "btnRate"}) {
        SCOPED_TRACE(button);
        game().CloseAllPopups();
        Open(SETTING);
        Press(button);
        const PopupKey next = std::string(button) == "btnRate" ? PopupKey::RATE : PopupKey::HOME;
        // One key only: the way out must not leave the settings open behind the next popup.
        EXPECT_EQ(popups().OpeningKeys(), std::vector<PopupKey>{next});
    }
    // The loop ended with the rate button, so this closes the rating form and not the settings.
    Press("btnClose");
    EXPECT_EQ(Shown(), SETTING) << "the rating form goes back to the settings";
}

}  // namespace
}  // namespace home_test
