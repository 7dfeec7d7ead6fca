/*
 * Condenses the results of all runs into one JSON report. The constructor keeps every result and a
 * second list without the crashed runs. Spreads, averages, shares and revives are taken from the
 * second list, while the counts of endings and game errors cover all results. ToJson joins the
 * sections, and ToText formats that same JSON.
 */
#include "game/sim/SimReport.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include "game/gameplay/BlockInfo.h"
#include "game/gameplay/GameManager.h"
#include "game/sim/ReportText.h"

namespace Vexbrook {
namespace {
// Three decimals: enough for a designer, and the same digits on every machine.
double Rounded(double v) {
    return std::round(v * 1000) / 1000;
}

const char* ModeName(GameMode mode) {
    return mode == GameMode::SPEED ? "speed" : "classic";
}

// Linear between the two nearest ranks.
double Quantile(const std::vector<double>& sorted, double q) {
    // For 10, 20, 30, 40 and q 0.9 the rank is 2.7, so the result is 30 + 10 * 0.7 = 37. The list
    // must be sorted and not empty, since size() - 1 would wrap around at zero.
    const double at = q * double(sorted.size() - 1);
    const size_t low = size_t(std::floor(at));
    // Held at the last element, for a single value or a rank at the very end.
    const size_t high = std::min(low + 1, sorted.size() - 1);
    return sorted[low] + (sorted[high] - sorted[low]) * (at - double(low));
}

nlohmann::json ToJson(const SimReport::Spread& s) {
    return {{"mean", Rounded(s.mean)},
            {"median", Rounded(s.median)},
            {"p10", Rounded(s.p10)},
            {"p90", Rounded(s.p90)},
            {"max", Rounded(s.max)}};
}
}  // namespace

// Takes its own copy, which it can sort without disturbing the caller's order.
SimReport::Spread SimReport::SpreadOf(std::vector<double> values) {
    if (values.empty()) return {};
    std::sort(values.begin(), values.end());
    const double sum = std::accumulate(values.begin(), values.end(), 0.0);
    // The values follow the order of Spread's fields, so the two must change together.
    return {sum / double(values.size()), Quantile(values, 0.5), Quantile(values, 0.1), Quantile(values, 0.9),
            values.back()};
}

SimReport::SimReport(const SimOptions& options_, std::vector<RunResult> results)
    : options(options_), all(std::move(results)) {
    // The pool fills in only the index and the end of a crashed run; its zero score and shots
    // would pull the averages down.
    std::copy_if(all.begin(), all.end(), std::back_inserter(finished),
                 [](const RunResult& r) { return r.end != RunEnd::Crashed; });
}

template <class F>
SimReport::Spread SimReport::SpreadOf(F value) const {
    std::vector<double> values;
    for (const RunResult& r : finished) values.push_back(double(value(r)));
    // Picks the overload for a vector of doubles and not this template again, because a plain
    // function wins over an equally good template.
    return SpreadOf(std::move(values));
}

template <class F>
double SimReport::PerRun(F value) const {
    // Without finished runs the average is 0 and not a division by zero.
    if (finished.empty()) return 0;
    double sum = 0;
    for (const RunResult& r : finished) sum += double(value(r));
    return Rounded(sum / double(finished.size()));
}

// A run counts for every block up to its highest, so shares never rise with the id. Highest ids of
// 9, 10 and 12 give two thirds for id 10.
double SimReport::ReachedShare(int id) const {
    if (finished.empty()) return 0;
    const auto reached = std::count_if(finished.begin(), finished.end(),
                                       [id](const RunResult& r) { return r.highestId >= id; });
    return double(reached) / double(finished.size());
}

// An empty remote-settings path is written as null, which tells the registered defaults from a
// file.
nlohmann::json SimReport::Header() const {
    return {
        {"runs", options.runs},
        {"mode", ModeName(options.mode)},
        {"policy", options.policy},
        {"seed", options.seed},
        {"remoteSettings",
         options.remoteSettings.empty() ? nlohmann::json() : nlohmann::json(options.remoteSettings.string())},
        {"maxShots", options.maxShots},
        {"aimFrames", options.aimFrames},
        {"ads", options.ads},
        {"startCoins", options.coins},
        {"preview", options.preview}};
}

nlohmann::json SimReport::Coins() const {
    nlohmann::json earned, spent;
    for (size_t i = 0; i < CoinSourceCount; ++i)
        earned[CoinSourceKeys[i]] = PerRun([i](const RunResult& r) { return r.earned[i]; });
    // Summed within each run and rounded once, so it can differ from the sum of the rounded parts.
    // Three runs that each earn one coin from a different source show 0.333 three times, but a
    // total of 1.
    earned["total"] =
        PerRun([](const RunResult& r) { return std::accumulate(r.earned.begin(), r.earned.end(), 0); });
    for (size_t i = 0; i < CoinUseCount; ++i)
        spent[CoinUseKeys[i]] = PerRun([i](const RunResult& r) { return r.spent[i]; });
    spent["total"] =
        PerRun([](const RunResult& r) { return std::accumulate(r.spent.begin(), r.spent.end(), 0); });
    return {{"coinsEarnedPerRun", earned}, {"coinsSpentPerRun", spent}};
}

nlohmann::json SimReport::Ends() const {
    nlohmann::json ended;
    // Each kind of ending gets its key even when its count is 0.
    for (size_t i = 0; i < RunEndCount; ++i)
        ended[RunEndKeys[i]] =
            std::count_if(all.begin(), all.end(), [i](const RunResult& r) { return r.end == RunEnd(i); });
    return ended;
}

nlohmann::json SimReport::GameErrors() const {
    // A run's error lines are distinct, so this counts runs and not occurrences. The map sorts by
    // text, which keeps the order independent of which run logged a line first.
    std::map<std::string, int> runs;
    for (const RunResult& r : all)
        for (const std::string& e : r.errors) ++runs[e];
    // Made an array at once, so that a report without errors has an empty list and not null.
    nlohmann::json out = nlohmann::json::array();
    for (const auto& [text, count] : runs) out.push_back({{"text", text}, {"runs", count}});
    return out;
}

nlohmann::json SimReport::ToJson() const {
    nlohmann::json report = Header();
    report["finishedRuns"] = finished.size();
    // The namespace is spelled out because the member ToJson hides the function for spreads.
    report["shots"] = Vexbrook::ToJson(SpreadOf([](const RunResult& r) { return r.shots; }));
    report["frames"] = Vexbrook::ToJson(SpreadOf([](const RunResult& r) { return r.frames; }));
    // Frames are counted at 60 a second, so 5400 frames are 90 seconds.
    report["seconds"] = Vexbrook::ToJson(SpreadOf([](const RunResult& r) { return r.frames / 60.0; }));
    report["score"] = Vexbrook::ToJson(SpreadOf([](const RunResult& r) { return r.score; }));
    nlohmann::json reached = nlohmann::json::object();
    for (int id = FirstReachedId; id <= BlockInfo::LastId; ++id)
        reached[GameManager::LevelNames[size_t(id)]] = Rounded(ReachedShare(id));
    report["reachedBlock"] = reached;
    // Puts the two coin tables at the top level of the report, not in an object of their own.
    report.update(Coins());
    report["keysPerRun"] = PerRun([](const RunResult& r) { return r.keys; });
    report["piggyCoinsPerRun"] = PerRun([](const RunResult& r) { return r.piggyCoins; });
    // Totals over the finished runs, unlike the averages per run above.
    int offered = 0, taken = 0;
    for (const RunResult& r : finished) offered += r.revivesOffered, taken += r.revivesTaken;
    report["revives"] = {{"offered", offered}, {"taken", taken}};
    report["ended"] = Ends();
    report["gameErrors"] = GameErrors();
    return report;
}

std::string SimReport::ToText() const {
    return ReportText::Of(ToJson());
}

}  // namespace Vexbrook
