/*
 * Computes the daily tournament window from a start minute and a length, all in UTC seconds and
 * without reading a clock itself.
 */
#include "server/TournamentSchedule.h"

#include <algorithm>
#include <charconv>

namespace server {

// The double modulo brings negative minutes into the day: -30 becomes 1410, which is 23:30.
TournamentSchedule::TournamentSchedule(int startMinuteUtc, int hours)
    : startMinute_(((startMinuteUtc % (24 * 60)) + 24 * 60) % (24 * 60)), hours_(std::clamp(hours, 0, 24)) {}

std::optional<int> TournamentSchedule::ParseStart(std::string_view text) {
    if (text.size() != 5 || text[2] != ':') return std::nullopt;
    int h = -1, m = -1;
    auto hr = std::from_chars(text.data(), text.data() + 2, h);
    auto mr = std::from_chars(text.data() + 3, text.data() + 5, m);
    // Both digits must be consumed, which refuses "1x:30"; "18:30" gives 1110.
    if (hr.ptr != text.data() + 2 || mr.ptr != text.data() + 5) return std::nullopt;
    if (h < 0 || h > 23 || m < 0 || m > 59) return std::nullopt;
    return h * 60 + m;
}

std::optional<TournamentWindow> TournamentSchedule::WindowAt(std::int64_t now) const {
    if (!enabled()) return std::nullopt;
    std::int64_t offset = std::int64_t(startMinute_) * 60;
    std::int64_t since = now - offset;
    // Division rounds toward zero, so times before the first start need rounding down by hand:
    // with a 01:00 start, now = 0 gives day -1 and a start of -82800.
    std::int64_t days = since >= 0 ? since / kDay : -((-since + kDay - 1) / kDay);
    std::int64_t start = days * kDay + offset;
    return TournamentWindow{start, start + std::int64_t(hours_) * 3600};
}

}  // namespace server
