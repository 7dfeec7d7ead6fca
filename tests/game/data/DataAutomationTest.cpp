/*
 * Runs short automation scripts against the player data and reads back what they print. The
 * fixture registers the data commands, and Run parses a script, steps the engine until the runner
 * is finished and returns one JSON value per printed line. A script's failure is not thrown but
 * left in reason, which each Run overwrites, so it has to be checked before the next one.
 */
#include <sstream>
#include "DataFixture.h"
#include "engine/automation/ScriptRunner.h"
#include "game/data/DataAutomation.h"
#include "game/data/GameConfig.h"

namespace {

class NoHost : public engine::ScriptHost {
public:
    void Restart() override {}
    bool Screenshot(const std::string&, std::string* error) override {
        *error = "no backend";
        return false;
    }
};

class DataAutomationTest : public data_test::DataTest {
protected:
    // Registered here so that the commands exist before a test body parses its first script.
    DataAutomationTest() { Vexbrook::RegisterDataAutomation(); }

    // The lines the script printed; failure, if any, in reason.
    std::vector<nlohmann::json> Run(const std::string& script) {
        int bad = 0;
        std::string error;
        engine::ScriptRunner runner(engine::ScriptParser::Parse(script, &bad, &error), host, out);
        while (runner.WantsFrame()) engine().Step();
        // Empty when the script went through, which is how the tests below tell success from
        // failure.
        reason = runner.errorReason();
        std::vector<nlohmann::json> lines;
        std::istringstream in(out.str());
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
        // The stream is shared by all runs of a test; clearing it keeps these lines out of the
        // next result.
        out.str("");
        return lines;
    }
    NoHost host;
    std::ostringstream out;
    std::string reason;
};

TEST_F(DataAutomationTest, DumpShowsThePlayerDataAndTheFirstStartStoresOnlyTheKeyRecord) {
    auto lines = Run("dump\nprefs\n");
    ASSERT_EQ(lines.size(), 2u) << reason;
    const nlohmann::json& data = lines[0]["data"];
    EXPECT_EQ(data["coin"], 0);
    EXPECT_EQ(data["key"], 0);
    // The target is drawn at random, so the test can hold it only to its range, 4 to 9.
    EXPECT_GE(data["totalKey"], 4);
    EXPECT_LE(data["totalKey"], 9);
    EXPECT_EQ(data["piggyCoin"], 0);
    // The piggy bank date equals the fixture's fixed local time, while the next reward date
    // further down is midnight of the same day.
    EXPECT_EQ(data["piggyExpiredDate"], "2024-03-10T15:30:00");
    EXPECT_EQ(data["skillNumbers"], nlohmann::json::array({1, 1}));
    EXPECT_EQ(data["day"], 1);
    EXPECT_EQ(data["nextRewardDate"], "2024-03-10T00:00:00");
    EXPECT_EQ(data["uid"], -1);
    EXPECT_EQ(data["uname"], "");
    EXPECT_EQ(data["isSoundOn"], true);
    EXPECT_EQ(data["gameMode"], 0);
    EXPECT_EQ(data["tournamentScores"], nlohmann::json::array({-1, -1, -1}));
    ASSERT_EQ(data["quests"].size(), 14u);
    // In a fresh list a quest's position equals its key, so the last of 14 has key 13.
    EXPECT_EQ(data["quests"][13]["key"], 13);
    EXPECT_EQ(data["quests"][13]["complete"], 0);
    EXPECT_EQ(data["quests"][13]["total"], 1);
    EXPECT_EQ(data["quests"][13]["coin"], 150);

    // Turned back into text so that one search covers names and values alike, wherever they stand
    // in the output.
    const std::string prefs = lines[1].dump();
    EXPECT_NE(prefs.find("Key Data"), std::string::npos) << prefs;
    EXPECT_EQ(prefs.find("Coin"), std::string::npos) << prefs;
    EXPECT_EQ(prefs.find("Quest"), std::string::npos) << prefs;
}

TEST_F(DataAutomationTest, SettingOverridesARemoteSettingsActiveValue) {
    // The quotes keep "250, 150" together as one value in spite of the space; the setting then
    // reads as a list of two prices.
    Run("setting vexbrook_free_coin 150\nsetting vexbrook_skill_prices \"250, 150\"\n");
    EXPECT_EQ(reason, "");
    EXPECT_EQ(Vexbrook::GameConfig::FreeCoin(), 150);
    EXPECT_EQ(Vexbrook::GameConfig::SkillPrices(), (std::vector<int>{250, 150}));
    Run("setting vexbrook_no_such_thing 1\n");
    EXPECT_EQ(reason, "\"vexbrook_no_such_thing\" is no remote setting");
    // A name without a value must fail too, but the wording of the reason is left open.
    Run("setting vexbrook_free_coin\n");
    EXPECT_NE(reason, "");
}

}  // namespace
