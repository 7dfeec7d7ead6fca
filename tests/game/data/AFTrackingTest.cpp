/*
 * Pins down the exact payload of the game's analytics events. Each row of a table pairs a call
 * with the expected event name and parameters; the call is made, the journal is emptied and the
 * one event found there is compared as JSON. The label test covers the block names used inside
 * level events, and the last test reads the same journal through a script command. Because reading
 * the journal takes the events out, every check sees just what was sent since the one before.
 */
#include <gtest/gtest.h>
#include <functional>
#include <sstream>
#include <string>
#include "engine/automation/ScriptRunner.h"
#include "game/data/AFTracking.h"
#include "game/data/AFTrackingAutomation.h"
#include "game/data/AFTrackingEvents.h"
#include "services/analytics/AnalyticsJournal.h"
#include "support/EngineFixture.h"

using Vexbrook::AFTrackingEvents;
using Vexbrook::ConsumePrice;
using Vexbrook::ConsumeType;
using Vexbrook::GameMode;
using Vexbrook::RewardKey;
using Vexbrook::Skill;

namespace {

// Fills the host slot that the script runner requires. The script used here consists of "events"
// commands alone, so Restart may do nothing and Screenshot may simply report failure.
class NoHost : public engine::ScriptHost {
public:
    void Restart() override {}
    bool Screenshot(const std::string&, std::string*) override { return false; }
};

}  // namespace

class AFTrackingTest : public testing_support::EngineTest {
protected:
    // The one event sent since the last call, without its time.
    nlohmann::json Sent() {
        // With any number of events other than one, the whole array is returned. It cannot equal
        // the single object a test expects, so the failure message shows everything that was sent.
        nlohmann::json events = engine().Single<services::AnalyticsJournal>().TakeSent();
        if (events.size() != 1) return events;
        // The time differs from run to run and would spoil an exact comparison.
        events[0].erase("time");
        return events[0];
    }
};

TEST_F(AFTrackingTest, EveryCatalogueEventCarriesItsPropertiesInOrderWithTheirTypes) {
    // Parameters are written as an array of [key, value] pairs because arrays compare in order,
    // while a JSON object would sort its keys and hide a changed order. Value types count too: 13
    // and "13" are different. The float 1250.5 has an exact binary form, so it equals the number
    // parsed from the text.
    const struct {
        std::function<void()> send;
        const char* name;
        const char* params;
    } cases[] = {
        {[] { AFTrackingEvents::Logo(); }, "g_logo", "[]"},
        {[] { AFTrackingEvents::LoadingStart(AFTrackingEvents::OPEN_GAME_CONFIGURATIONS); },
         "g_loading_start", R"([["open_game","Loading configurations"]])"},
        {[] { AFTrackingEvents::LoadingComplete(1250.5f); }, "g_loading_complete",
         R"([["g_loading_dur",1250.5]])"},
        {[] { AFTrackingEvents::LevelStart(GameMode::SPEED, 13, AFTrackingEvents::WAY_NEW_RUN, 4); },
         "g_level_start",
         R"([["g_level_type","SPEED"],["g_level_id",13],["g_level_id_str","16K"],["g_level_way","New Run"],)"
         R"(["g_level_count",4]])"},
        {[] { AFTrackingEvents::LevelEnd(GameMode::CLASSIC, 12, AFTrackingEvents::WAY_CONTINUE_RUN, 95); },
         "g_level_end",
         R"([["g_level_type","CLASSIC"],["g_level_id",12],["g_level_id_str","8192"],)"
         R"(["g_level_way","Continute Run"],["g_level_result","Failed"],["g_level_time",95]])"},
        {[] { AFTrackingEvents::TutorialStart(2); }, "g_tutorial_start",
         R"([["g_tutorial_type","click"],["g_tutorial_scene","In Level"],["g_tutorial_step",2]])"},
        {[] { AFTrackingEvents::TutorialEnd(7); }, "g_tutorial_end",
         R"([["g_tutorial_type","click"],["g_tutorial_scene","In Level"],["g_tutorial_step",1],)"
         R"(["g_tutorial_time",7]])"},
        {[] { AFTrackingEvents::CoinGet(AFTrackingEvents::COINS_PURCHASE, 5000, 5100); }, "g_coin_get",
         R"([["g_get_scene","Store"],["g_get_source","Purchase"],["g_get_count",5000],["g_get_count_total",5100]])"},
        {[] { AFTrackingEvents::CoinGet(AFTrackingEvents::COINS_BLOCK_MARK, 30, 40); }, "g_coin_get",
         R"([["g_get_scene","Block Mark"],["g_get_source","Complete new target"],["g_get_count",30],)"
         R"(["g_get_count_total",40]])"},
        {[] { AFTrackingEvents::CoinUse(AFTrackingEvents::USE_PREVIEW_BLOCK, 200, 300); }, "g_coin_use",
         R"([["g_coin_type","Coin"],["g_use_type","Buy Preview Block"],["g_get_count",200],)"
         R"(["g_get_count_total",300]])"},
        {[] {
             // A price with a currency goes out as one text, "3 Trophy", whereas the plain amount
             // in the row before goes out as the number 200.
             AFTrackingEvents::CoinUse(AFTrackingEvents::USE_BACKGROUND, ConsumePrice{ConsumeType::Trophy, 3},
                                       50);
         },
         "g_coin_use",
         R"([["g_coin_type","Coin"],["g_use_type","Buy Background"],["g_get_count","3 Trophy"],)"
         R"(["g_get_count_total",50]])"},
        {[] { AFTrackingEvents::ItemGetDailyReward(RewardKey::HAMMER, 1, 3); }, "g_item_get",
         R"([["g_item_type","HAMMER"],["g_get_scene","Daily Reward"],["g_get_source","Free"],["g_get_count",1],)"
         R"(["g_get_count_total",3]])"},
        {[] { AFTrackingEvents::ItemGetPurchase(Skill::SWAP, 2, 5); }, "g_item_get",
         R"([["g_item_type","0"],["g_get_scene","Store"],["g_get_source","Purchase"],["g_get_count",2],)"
         R"(["g_get_count_total",5]])"},
        {[] { AFTrackingEvents::ItemUse(Skill::HAMMER, true, 450); }, "g_item_use",
         R"([["g_get_scene","In Game"],["g_item_type","HAMMER"],["g_use_type","Deduct coin"],)"
         R"(["g_get_count_total",450]])"},
        {[] { AFTrackingEvents::ItemUse(Skill::SWAP, false, 0); }, "g_item_use",
         R"([["g_get_scene","In Game"],["g_item_type","SWAP"],["g_use_type","Deduct from balance"],)"
         R"(["g_get_count_total",0]])"},
        {[] { AFTrackingEvents::BackgroundGetPurchase(4, ConsumeType::Trophy, 3); }, "g_background_get",
         R"([["g_background_id","4"],["g_get_scene","Purchase"],["g_get_source","Trophy"],["g_get_count_total",3]])"},
        {[] { AFTrackingEvents::BackgroundGetMilestone(2, 4); }, "g_background_get",
         R"([["g_background_id","2"],["g_get_scene","Redeem"],["g_get_source","Top-up"],["g_get_count_total",4]])"},
        {[] { AFTrackingEvents::BackgroundUse(4); }, "g_background_use", R"([["g_background_id","4"]])"},
        {[] { AFTrackingEvents::BlockGet(1, 2); }, "g_block_get",
         R"([["g_block_id","1"],["g_get_scene","Purchase"],["g_get_source","Coin"],["g_get_count_total",2]])"},
        {[] { AFTrackingEvents::BlockUse(1); }, "g_block_use", R"([["g_block_id","1"]])"},
        {[] { AFTrackingEvents::Iaa(AFTrackingEvents::AD_CONTINUE_GAME); }, "IAA",
         R"([["sdk_ad_scene","Continue Game"]])"},
        {[] { AFTrackingEvents::Iap("PACK_4"); }, "IAP", R"([["sdk_purchase_scene","PACK_4"]])"},
    };
    for (const auto& c : cases) {
        c.send();
        // The inner braces become a JSON object, since each element is a pair that starts with a
        // string. The parameters are parsed from their text and so compare by value, without
        // regard to spacing.
        EXPECT_EQ(Sent(),
                  (nlohmann::json{
                      {"service", "game"}, {"name", c.name}, {"params", nlohmann::json::parse(c.params)}}))
            << c.name << " " << c.params;
    }
}

TEST_F(AFTrackingTest, LevelLabelsNameTheBlockValues) {
    // Id n stands for the value 2^(n+1): id 9 gives 2^10 = 1024 and id 12 gives 8192. From id 13
    // on the value is divided by 1024 and marked K, so 2^14 = 16384 becomes "16K" and id 17, with
    // 2^18 = 262144, becomes "256K".
    const std::pair<int, const char*> cases[] = {{0, "2"},    {9, "1024"},  {12, "8192"},
                                                 {13, "16K"}, {16, "128K"}, {17, "256K"}};
    for (auto [id, label] : cases) EXPECT_EQ(AFTrackingEvents::LevelLabel(id), label) << id;
}

TEST_F(AFTrackingTest, EventsCommandPrintsWhatWasSentSinceTheLastOne) {
    // Makes the "events" command known before the script that uses it.
    Vexbrook::RegisterAnalyticsAutomation();
    AFTrackingEvents::Logo();
    AFTrackingEvents::Iap("PACK_1");
    NoHost host;
    std::ostringstream out;
    int badLine = 0;
    std::string error;
    // The same command stands in the script twice, so that the second run can show that the first
    // one emptied the journal. Stepping the engine drives the runner until it wants no more
    // frames.
    engine::ScriptRunner runner(engine::ScriptParser::Parse("events\nevents\n", &badLine, &error), host, out);
    while (runner.WantsFrame()) engine().Step();
    // Stops here with the runner's reason, because the output of a failed script may not parse as
    // JSON below.
    ASSERT_FALSE(runner.failed()) << runner.errorReason();

    std::istringstream lines(out.str());
    // Each command prints one line, so the first holds both events in the order sent and the
    // second holds an empty array.
    std::string first, second;
    std::getline(lines, first);
    std::getline(lines, second);
    const nlohmann::json events = nlohmann::json::parse(first);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["name"], "g_logo");
    EXPECT_EQ(events[1]["params"], nlohmann::json::parse(R"([["sdk_purchase_scene","PACK_1"]])"));
    EXPECT_EQ(second, "[]");
}
