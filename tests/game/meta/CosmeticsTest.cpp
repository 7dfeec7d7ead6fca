/*
 * Checks which backgrounds and block skins the player owns, with no scene loaded. Each test seeds
 * the preference store or unlocks through Cosmetics, then compares the exact JSON text stored, the
 * automation dump or the analytics events sent. Item zero of either kind counts as owned whatever
 * the store holds, and a new unlock is appended to the list and reported with the new total.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include "engine/automation/Automation.h"
#include "engine/store/PrefStore.h"
#include "game/data/DataManager.h"
#include "game/meta/Cosmetics.h"
#include "game/meta/CosmeticsAutomation.h"
#include "services/analytics/AnalyticsJournal.h"
#include "support/EngineFixture.h"

namespace {
using nlohmann::json;
using Vexbrook::Cosmetics;

constexpr const char* kBackgrounds = "pref_backgrounds_unlocked";
constexpr const char* kSkins = "pref_skin_blocks_unlocked";

// The owned lists with no scene around: what the store holds and what the game reports.
class CosmeticsTest : public testing_support::EngineTest {
protected:
    engine::PrefStore& prefs() { return engine().Single<engine::PrefStore>(); }
    json Events() {
        // The time stamp differs from run to run, so it is dropped before a test looks at the
        // events.
        json events = engine().Single<services::AnalyticsJournal>().TakeSent();
        for (auto& e : events) e.erase("time");
        return events;
    }
};

TEST_F(CosmeticsTest, TheFirstStartOwnsItemZeroOfEachAndWritesBothListsKeepingStoredOnes) {
    // Only the skin list is seeded, so one call covers both paths: the missing background list is
    // written as [0] and the stored [0,4] stays as it was.
    prefs().SetString(kSkins, R"({"Values":[0,4]})");
    Cosmetics::InitUnlockedJson();
    EXPECT_EQ(prefs().GetString(kBackgrounds), R"({"Values":[0]})");
    EXPECT_EQ(prefs().GetString(kSkins), R"({"Values":[0,4]})");
    EXPECT_EQ(Cosmetics::IndexBlockSkin(), 0);
    EXPECT_EQ(Vexbrook::DataManager::Instance().IndexBackground(), 0);

    Vexbrook::RegisterCosmeticsAutomation();
    const json dump = engine::Automation::DumpFields();
    EXPECT_EQ(dump["backgroundsUnlocked"], json::array({0}));
    EXPECT_EQ(dump["skinsUnlocked"], json({0, 4}));
    EXPECT_EQ(dump["skinIndex"], 0);
    EXPECT_EQ(dump["backgroundIndex"], 0);
}

TEST_F(CosmeticsTest, ADamagedOrIncompleteListStillOwnsItemZeroAndTheNextUnlockRepairsIt) {
    // Text cut short and a Values that is no array both read as item zero alone, so unlocking 9
    // stores [0,9]. A readable list that lacks zero keeps its 3 and gains the zero: [0,3,9].
    const struct {
        const char* stored;
        const char* afterUnlock;
    } cases[] = {
        {"{\"Values\":[3,", R"({"Values":[0,9]})"},
        {R"({"Values":"many"})", R"({"Values":[0,9]})"},
        {R"({"Values":[3]})", R"({"Values":[0,3,9]})"},
    };
    for (const auto& c : cases) {
        prefs().SetString(kBackgrounds, c.stored);
        EXPECT_TRUE(Cosmetics::BackgroundIsUnlocked(0)) << c.stored;
        Cosmetics::UnlockBackground(9);
        EXPECT_EQ(prefs().GetString(kBackgrounds), c.afterUnlock) << c.stored;
    }
}

TEST_F(CosmeticsTest, UnlocksAreStoredOnceAndReportedWithTheOwnedCount) {
    EXPECT_TRUE(Cosmetics::UnlockNextBackground(4, true));
    EXPECT_FALSE(Cosmetics::UnlockNextBackground(4, true));
    EXPECT_EQ(Vexbrook::DataManager::Instance().IndexBackground(), 4) << "chosen even without a scene";
    Cosmetics::UnlockBlockSkin(2);
    Cosmetics::UnlockBlockSkin(2);
    EXPECT_EQ(Cosmetics::BlockSkinsUnlocked(), (std::vector<int>{0, 2}));
    const json events = Events();
    ASSERT_EQ(events.size(), 2u) << "an item owned already is not reported again";
    // Parsed from text because nlohmann turns nested braces of string pairs into an object, while
    // params is an array of pairs. The total is 2 because item zero is counted too.
    EXPECT_EQ(events[0]["params"], json::parse(R"([["g_background_id","4"],["g_get_scene","Redeem"],
                                                  ["g_get_source","Top-up"],["g_get_count_total",2]])"));
    EXPECT_EQ(events[1]["params"], json::parse(R"([["g_block_id","2"],["g_get_scene","Purchase"],
                                                  ["g_get_source","Coin"],["g_get_count_total",2]])"));
}

}  // namespace
