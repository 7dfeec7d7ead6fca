/*
 * Redraws one console line with the bar, the count and a time estimate. Update remembers the count
 * even when it skips a redraw, so Finish can draw the latest one.
 */
#include "game/sim/ProgressBar.h"

#include <string>

namespace Vexbrook {
namespace {
constexpr int Width = 40;
constexpr auto RedrawEvery = std::chrono::milliseconds(100);
}  // namespace

// A total of at least 1 keeps Draw from dividing by zero.
ProgressBar::ProgressBar(std::FILE* out_, int total_) : out(out_), total(total_ > 0 ? total_ : 1) {}

void ProgressBar::Update(int done) {
    last = done;
    const auto now = std::chrono::steady_clock::now();
    if (now - drawn < RedrawEvery && done < total) return;
    drawn = now;
    Draw(done);
}

void ProgressBar::Finish() {
    Draw(last < 0 ? 0 : last);
    std::fputc('\n', out);
    std::fflush(out);
}

void ProgressBar::Draw(int done) {
    const int filled = done * Width / total;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Assumes runs keep their average pace: 30 of 120 done in 10 s leaves 30 s.
    const double left = done > 0 ? seconds * (total - done) / done : 0;
    std::fprintf(out, "\r[%s%s] %d/%d runs, %.1f s, about %.0f s left ",
                 std::string(size_t(filled), '#').c_str(), std::string(size_t(Width - filled), '.').c_str(),
                 done, total, seconds, left);
    std::fflush(out);
}

}  // namespace Vexbrook
