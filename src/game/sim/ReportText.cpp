/*
 * Turns the JSON report of a simulation into a plain text summary with aligned columns. Of joins
 * five sections in a fixed order, and each reads its own keys from the same report and returns
 * finished lines. The keys must all be present with the expected types, because the lookups go
 * through a const object, where nlohmann::json does not allow a missing key.
 */
#include "game/sim/ReportText.h"

#include <fmt/format.h>
#include "game/sim/SimEnums.h"

namespace Vexbrook {
namespace {
constexpr int LabelWidth = 22;
constexpr size_t ShownErrors = 8;

std::string Number(const nlohmann::json& v) {
    const double d = v.get<double>();
    // Whole values lose their decimals: 12.0 prints as 12, while 12.34 prints as 12.3.
    return d == double(int64_t(d)) ? fmt::format("{}", int64_t(d)) : fmt::format("{:.1f}", d);
}

std::string SpreadRow(const char* label, const nlohmann::json& s) {
    return fmt::format("  {:<{}}{:>10}{:>10}{:>10}{:>10}{:>10}\n", label, LabelWidth, Number(s["mean"]),
                       Number(s["median"]), Number(s["p10"]), Number(s["p90"]), Number(s["max"]));
}

std::string ValueRow(const std::string& label, const nlohmann::json& v) {
    // The label is two narrower because the indent is two deeper, so the first number column lines
    // up with SpreadRow's: 4 + 20 equals 2 + 22.
    return fmt::format("    {:<{}}{:>10}\n", label, LabelWidth - 2, Number(v));
}
}  // namespace

std::string ReportText::Of(const nlohmann::json& report) {
    return Title(report) + Spreads(report) + Reached(report) + Coins(report) + Rest(report);
}

std::string ReportText::Title(const nlohmann::json& r) {
    const auto& settings = r["remoteSettings"];
    std::string out =
        fmt::format("Brickmoor balance simulation: {} {} runs, policy {}, seed {}\n", r["runs"].get<int>(),
                    r["mode"].get<std::string>(), r["policy"].get<std::string>(), r["seed"].get<uint64_t>());
    // A null remoteSettings prints as defaults; any other value has to be a string.
    out +=
        fmt::format("  remote settings: {}; ", settings.is_null() ? "defaults" : settings.get<std::string>());
    const int maxShots = r["maxShots"].get<int>();
    // A bound of zero or less means the runs had no limit on shots.
    out += maxShots > 0 ? fmt::format("at most {} shots a run", maxShots) : std::string("no shot bound");
    out += fmt::format("; {} frames to aim; start coins {}{}{}\n\n", r["aimFrames"].get<int>(),
                       r["startCoins"].get<int>(), r["preview"].get<bool>() ? "; preview bought" : "",
                       r["ads"].get<bool>() ? "; videos watched" : "");
    return out;
}

std::string ReportText::Spreads(const nlohmann::json& r) {
    // The header repeats SpreadRow's widths and column order, so a change to one has to be made to
    // the other.
    std::string out = fmt::format("  {:<{}}{:>10}{:>10}{:>10}{:>10}{:>10}\n", "per run", LabelWidth, "mean",
                                  "median", "p10", "p90", "max");
    out += SpreadRow("score", r["score"]);
    out += SpreadRow("shots", r["shots"]);
    out += SpreadRow("frames", r["frames"]);
    out += SpreadRow("run length (s at 60)", r["seconds"]);
    return out + "\n";
}

std::string ReportText::Reached(const nlohmann::json& r) {
    std::string out = "  runs reaching block\n   ";
    int column = 0;
    // The names double as keys of reachedBlock, so they must match the report's spelling. Values
    // are fractions: 0.25 prints as 25.0%.
    for (const char* name : {"512", "1024", "2048", "4096", "8192", "16K", "32K", "64K", "128K", "256K"}) {
        out += fmt::format(" {:>5} {:>6.1f}%", name, r["reachedBlock"][name].get<double>() * 100);
        // Breaks the ten blocks into two lines of five.
        if (++column == 5) out += "\n   ";
    }
    return out + "\n";
}

std::string ReportText::Coins(const nlohmann::json& r) {
    std::string out = "  coins earned per run\n";
    const auto& earned = r["coinsEarnedPerRun"];
    // The enum value indexes both the key and the label tables, so their order must follow
    // CoinSource. Other gets a row only when it is not zero.
    for (size_t i = 0; i < CoinSourceCount; ++i)
        if (CoinSource(i) != CoinSource::Other || earned[CoinSourceKeys[i]].get<double>() != 0)
            out += ValueRow(CoinSourceLabels[i], earned[CoinSourceKeys[i]]);
    out += ValueRow("total", earned["total"]);
    out += "  coins spent per run\n";
    const auto& spent = r["coinsSpentPerRun"];
    for (size_t i = 0; i < CoinUseCount; ++i)
        if (CoinUse(i) != CoinUse::Other || spent[CoinUseKeys[i]].get<double>() != 0)
            out += ValueRow(CoinUseKeys[i], spent[CoinUseKeys[i]]);
    out += ValueRow("total", spent["total"]);
    out += ValueRow("keys per run", r["keysPerRun"]);
    out += ValueRow("piggy coins per run", r["piggyCoinsPerRun"]);
    return out + "\n";
}

std::string ReportText::Rest(const nlohmann::json& r) {
    // The share is computed in floating point, and with nothing offered it is 0.0 rather than a
    // division by zero.
    const int offered = r["revives"]["offered"].get<int>(), taken = r["revives"]["taken"].get<int>();
    std::string out = fmt::format("  revives: {} offered, {} taken ({:.1f}%)\n", offered, taken,
                                  offered ? 100.0 * taken / offered : 0.0);
    const auto& e = r["ended"];
    out += fmt::format("  runs ended: {} by game over, {} at the shot bound, {} stalled, {} crashed\n",
                       e["gameOver"].get<int>(), e["maxShots"].get<int>(), e["stalled"].get<int>(),
                       e["crashed"].get<int>());
    const auto& errors = r["gameErrors"];
    // Prints the first eight errors in the report's order; with 11 of them, the line after the
    // loop counts the remaining 3.
    for (size_t i = 0; i < errors.size() && i < ShownErrors; ++i)
        out += fmt::format("  the game logged in {} runs: {}\n", errors[i]["runs"].get<int>(),
                           errors[i]["text"].get<std::string>());
    if (errors.size() > ShownErrors)
        out += fmt::format("  and {} more error lines (see the JSON report)\n", errors.size() - ShownErrors);
    return out;
}

}  // namespace Vexbrook
