/*
 * Checks how JSON text becomes game settings and what is said when it can't. Parse and Load each
 * give a settings object, or nothing and an error text through the pointer passed in. Apply then
 * puts the values where GameConfig reads them, so the last test runs on the engine fixture and
 * keeps its file in that fixture's temporary directory.
 */
#include <gtest/gtest.h>
#include <fstream>
#include "game/data/GameConfig.h"
#include "game/sim/SimSettings.h"
#include "support/EngineFixture.h"

namespace {
using Vexbrook::SimSettings;

struct BadCase {
    const char* text;
    const char* named;  // what the error must name
};

TEST(SimSettingsTest, RefusesWhatTheGameWouldQuietlyReplaceByDefaults) {
    // The cases go from a wrong top level, through an unknown key, to known keys with unusable
    // values: 1.5 is no whole number, 99999999999 is beyond a 32-bit int, and "300" is a list of
    // one price.
    for (BadCase c : {BadCase{"", "JSON object"},
                      {"[1, 2]", "JSON object"},
                      {"{\"vexbrook_lives\": 2}", "vexbrook_lives"},
                      {"{\"vexbrook_life\": \"two\"}", "vexbrook_life"},
                      {"{\"vexbrook_life\": 1.5}", "vexbrook_life"},
                      {"{\"vexbrook_life\": 99999999999}", "vexbrook_life"},
                      {"{\"vexbrook_combo_coins\": \"1, x, 3\"}", "vexbrook_combo_coins"},
                      {"{\"vexbrook_skill_prices\": \"300\"}", "at least 2"},
                      {"{\"vexbrook_stone_move_up_speed\": \"fast\"}", "vexbrook_stone_move_up_speed"},
                      {"{\"is_showing_banner_vexbrook\": \"maybe\"}", "is_showing_banner_vexbrook"},
                      {"{\"vexbrook_revive_price\": null}", "vexbrook_revive_price"}}) {
        std::string error;
        EXPECT_FALSE(SimSettings::Parse(c.text, &error)) << c.text;
        // Looks for a part of the message, so its wording may change as long as it still names the
        // culprit.
        EXPECT_NE(error.find(c.named), std::string::npos) << c.text << " gave: " << error;
    }
}

TEST(SimSettingsTest, KeepsValuesAsTheStandInDoes) {
    std::string error;
    auto s = SimSettings::Parse(
        R"({"vexbrook_life": 3, "vexbrook_combo_coins": "0, 5, 10", "vexbrook_stone_move_down_speed": 0.001,
            "is_showing_banner_vexbrook": true, "vexbrook_revive_price": " 150 "})",
        &error);
    ASSERT_TRUE(s) << error;
    // Values are held as text: the number 3 becomes "3" and true becomes "true", while a list
    // keeps its spacing.
    EXPECT_EQ(s->Values().at("vexbrook_life"), "3");
    EXPECT_EQ(s->Values().at("vexbrook_combo_coins"), "0, 5, 10");
    EXPECT_EQ(s->Values().at("is_showing_banner_vexbrook"), "true");
}

TEST(SimSettingsTest, AMissingFileNamesItself) {
    std::string error;
    EXPECT_FALSE(SimSettings::Load("/nonexistent/remote.json", &error));
    EXPECT_NE(error.find("/nonexistent/remote.json"), std::string::npos) << error;
}

class SimSettingsContextTest : public testing_support::EngineTest {};

TEST_F(SimSettingsContextTest, AppliedValuesSitOnTopOfTheDefaults) {
    const auto file = dir_.path() / "remote.json";
    std::ofstream(file) << R"({"vexbrook_revive_price": 150, "vexbrook_combo_coins": "4, 4"})";
    std::string error;
    auto s = SimSettings::Load(file, &error);
    ASSERT_TRUE(s) << error;
    // Parsing alone changes no setting; the GameConfig reads below depend on this call.
    s->Apply();
    EXPECT_EQ(Vexbrook::GameConfig::RevivePrice(), 150);
    EXPECT_EQ(Vexbrook::GameConfig::ComboCoins(), (std::vector<int>{4, 4}));
    EXPECT_EQ(Vexbrook::GameConfig::CoinPerBlock(), 15) << "a setting the file leaves out keeps its default";
}

}  // namespace
