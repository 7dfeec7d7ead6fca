/*
 * Connects the game's data to the automation driver. RegisterDataAutomation hooks in a "data" dump
 * field that reads from DataManager, a "setting" command that overrides a remote setting, and a
 * probe that reports whether the settings service is busy. These look up the current managers on
 * each call and hold no references in between.
 */
#include "game/data/DataAutomation.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include "engine/automation/Automation.h"
#include "engine/core/Engine.h"
#include "game/data/DataManager.h"
#include "game/data/RemoteConfigHelper.h"
#include "services/cloud/RemoteSettings.h"

namespace Vexbrook {
namespace {
// Dates as the driver's `clock set` takes them.
std::string DriverDate(const engine::DateTime& d) {
    // Zero-padded to fixed widths, as in 2024-03-05T07:08:09, with no time zone given.
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", d.year, d.month, d.day, d.hour, d.minute,
                       d.second);
}

// Quests keep their list order; the kind goes out as its number, and the description and the shown
// progress are left out.
nlohmann::json Quests(DataManager& d) {
    nlohmann::json quests = nlohmann::json::array();
    for (const DailyQuest& q : d.ListDailyQuests())
        quests.push_back(
            {{"key", int(q.Key)}, {"complete", q.CompleteTimes}, {"total", q.TotalTimes}, {"coin", q.Coin}});
    return quests;
}

nlohmann::json DataField() {
    DataManager& d = DataManager::Instance();
    const engine::Clock& clock = engine::Engine::Current().clock();
    // The piggy date passes through ToLocal first, while the next reward date already is a
    // calendar date; both come out in the same form.
    return {
        {"coin", d.Coin()},
        {"key", d.Key()},
        {"totalKey", d.TotalKey()},
        {"piggyCoin", d.PiggyCoin()},
        {"piggyExpiredDate", DriverDate(clock.ToLocal(d.PiggyExpiredDate()))},
        {"skillNumbers", d.SkillNumbers()},
        {"trophy", d.Trophy()},
        {"day", d.Day()},
        {"nextRewardDate", DriverDate(d.NextRewardDate())},
        {"uid", d.Uid()},
        {"uname", d.Uname()},
        {"isTutorialDone", d.IsTutorialDone()},
        {"isTutorialBoostDone", d.IsTutorialBoostDone()},
        {"isSoundOn", d.IsSoundOn()},
        {"isMusicOn", d.IsMusicOn()},
        {"rateStar", d.RateStar()},
        {"isRemovedAds", d.IsRemovedAds()},
        {"gameMode", int(d.GameMode())},
        {"tournamentScores", d.TournamentScores()},
        {"quests", Quests(d)},
    };
}

void Setting(engine::CommandContext& ctx) {
    // Two arguments, the key and its new value; any other count ends the command here.
    if (!ctx.ExpectArgs(2, 2)) return;
    const std::string& key = ctx.arg(0);
    // Tested before the write, so a mistyped key fails the command instead of being set.
    if (!RemoteConfigHelper::Find(key)) return ctx.Fail(fmt::format("\"{}\" is no remote setting", key));
    services::RemoteSettings::Instance().SetActiveValue(key, ctx.arg(1));
}
}  // namespace

void RegisterDataAutomation() {
    engine::Automation::AddDumpField("data", DataField);
    engine::Automation::RegisterCommand("setting", Setting);
    // `idle` waits for a fetch of the remote settings to be answered.
    engine::Automation::AddBusyProbe("remote settings",
                                     [] { return services::RemoteSettings::Instance().busy(); });
}

}  // namespace Vexbrook
