/*
 * Draws the report as two bar charts on one canvas and saves it as a PNG. Each chart sorts the
 * finished runs into bars, picks a top for its scale, has Grid draw the lines and labels for that
 * top, and then scales its bars by the same top. Bars and grid agree only as long as both use the
 * same panel and top.
 */
#include "game/sim/SimPlot.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <vector>
#include "game/data/Const.h"
#include "game/gameplay/BlockInfo.h"
#include "game/gameplay/GameManager.h"
#include "game/sim/PlotCanvas.h"
#include "game/sim/SimReport.h"

namespace Vexbrook {
namespace {
using Rgb = PlotCanvas::Rgb;
using Align = PlotCanvas::Align;

constexpr Rgb kInk{40, 40, 48};
constexpr Rgb kGrid{225, 225, 232};
constexpr Rgb kAxis{120, 120, 130};
constexpr Rgb kScoreBar{74, 144, 217};
constexpr Rgb kLowBlock{170, 170, 180};
constexpr int kBins = 20;
constexpr int kLeft = 90, kRight = 40;

// A chart's frame on the canvas.
struct Panel {
    int x, y, w, h;
    int Bottom() const { return y + h; }
};

// The id indexes the colour list directly, so it must be a real block id.
Rgb BlockColour(int id) {
    const engine::Color& c = Const::ListBlockColor[size_t(id)];
    return {uint8_t(c.r * 255), uint8_t(c.g * 255), uint8_t(c.b * 255)};
}

// The smallest of 1, 2 or 5 times a power of ten that splits max into at most kBins bins.
int BinWidth(int max) {
    if (max <= 0) return 1;
    const double raw = double(max) / kBins;
    const double ten = std::pow(10.0, std::floor(std::log10(raw)));
    // A best score of 25000 gives raw 1250 and ten 1000; 1000 is too narrow, so the width is 2000.
    // The max with 1 matters for small scores: 7 gives 0.5, which becomes 1.
    for (double step : {1.0, 2.0, 5.0, 10.0})
        if (step * ten >= raw) return std::max(1, int(std::ceil(step * ten)));
    return int(std::ceil(raw));
}

// Draws five lines from zero to top, each labelled through the caller's format; a top of 8 gives
// 0, 2, 4, 6 and 8.
void Grid(PlotCanvas& c, const Panel& p, double top, const char* format) {
    for (int i = 0; i <= 4; ++i) {
        const int y = p.Bottom() - p.h * i / 4;
        c.Fill(p.x, y, p.w, 1, kGrid);
        c.Text(p.x - 8, y - 9, fmt::format(fmt::runtime(format), top * i / 4), 15, kAxis, Align::Right);
    }
    // The axes come after the grid lines so that they cover them where they meet.
    c.Fill(p.x, p.y, 1, p.h + 1, kAxis);
    c.Fill(p.x, p.Bottom(), p.w, 1, kAxis);
}

void ScoreHistogram(PlotCanvas& c, const SimReport& report, const Panel& p) {
    int max = 0;
    for (const RunResult& r : report.Finished()) max = std::max(max, r.score);
    const int width = BinWidth(max);
    // One bin more than max / width, since the best score needs a bin of its own when it falls on
    // an edge.
    const int bins = std::max(1, std::min(kBins, max / width + 1));
    std::vector<int> counts(size_t(bins), 0);
    // The cap at kBins can leave the best score one past the end: 40000 at width 2000 gives index
    // 20, which is counted in bin 19.
    for (const RunResult& r : report.Finished()) ++counts[size_t(std::min(bins - 1, r.score / width))];
    // Above the tallest bar, at a multiple of 4 so that the quarter lines fall on whole counts.
    const int most = (*std::max_element(counts.begin(), counts.end()) + 4) / 4 * 4;
    c.Text(p.x, p.y - 34, fmt::format("Score per run ({} runs)", report.Finished().size()), 20, kInk);
    Grid(c, p, most, "{:.0f}");
    const int bar = p.w / bins;
    for (int i = 0; i < bins; ++i) {
        // most is at least 4 even without runs, so there is no division by zero.
        const int h = p.h * counts[size_t(i)] / most;
        c.Fill(p.x + i * bar + 2, p.Bottom() - h, bar - 4, h, kScoreBar);
        // With more than ten bins only every second edge is labelled, which leaves the numbers
        // room.
        if (bins <= 10 || i % 2 == 0)
            c.Text(p.x + i * bar, p.Bottom() + 6, fmt::format("{}", i * width), 14, kAxis, Align::Centre);
    }
    c.Text(p.x + bins * bar, p.Bottom() + 6, fmt::format("{}", bins * width), 14, kAxis, Align::Centre);
    c.Text(p.x + p.w, p.Bottom() + 26, "score; runs per bin on the left", 14, kAxis, Align::Right);
}

void HighestBlocks(PlotCanvas& c, const SimReport& report, const Panel& p) {
    // One bar for runs that never made a 512, then one per block from 512 to 256K.
    const int first = SimReport::FirstReachedId;
    const int bars = BlockInfo::LastId - first + 2;
    std::vector<double> shares(size_t(bars), 0);
    // At least 1, so that a report without finished runs divides by something.
    const double runs = std::max<size_t>(1, report.Finished().size());
    // A highestId of first lands in bar 1; anything lower, including -1 for no block seen, is held
    // at bar 0.
    for (const RunResult& r : report.Finished())
        shares[size_t(std::max(0, r.highestId - first + 1))] += 1 / runs;
    // Whole fifths of the runs, with room above the highest bar for its label.
    const double top = std::ceil((*std::max_element(shares.begin(), shares.end()) + 0.04) * 5) / 5;
    c.Text(p.x, p.y - 34, "Highest block made in the run (share of runs)", 20, kInk);
    Grid(c, p, top * 100, "{:.0f}%");
    const int bar = p.w / bars;
    for (int i = 0; i < bars; ++i) {
        // For bar 0 this is first - 1, which stands for no single block; colour and name below
        // therefore test i and not id.
        const int id = first + i - 1;
        const int h = int(p.h * shares[size_t(i)] / top);
        const int x = p.x + i * bar;
        c.Fill(x + 4, p.Bottom() - h, bar - 8, h, i == 0 ? kLowBlock : BlockColour(id));
        const std::string name = i == 0 ? "< 512" : GameManager::LevelNames[size_t(id)];
        c.Text(x + bar / 2, p.Bottom() + 6, name, 15, kInk, Align::Centre);
        if (shares[size_t(i)] > 0)
            c.Text(x + bar / 2, p.Bottom() - h - 20, fmt::format("{:.1f}%", shares[size_t(i)] * 100), 14,
                   kInk, Align::Centre);
    }
}
}  // namespace

bool SimPlot::Write(const SimReport& report, const std::filesystem::path& file,
                    const std::filesystem::path& assetsDir, std::string* error) {
    PlotCanvas canvas(Width, Height, assetsDir / "fonts" / "DejaVuSans.ttf");
    if (!canvas.ok()) {
        *error = "the plot could not be drawn";
        return false;
    }
    const int w = Width - kLeft - kRight;
    // The panels span 70 to 350 and 480 to 760; the gap holds the first chart's labels and the
    // second one's title.
    ScoreHistogram(canvas, report, {kLeft, 70, w, 280});
    HighestBlocks(canvas, report, {kLeft, 480, w, 280});
    if (!canvas.SavePng(file)) {
        *error = fmt::format("plot \"{}\" could not be written", file.string());
        return false;
    }
    return true;
}

}  // namespace Vexbrook
