/*
 * Converts dates between epoch seconds, local calendar fields and the two stored text forms, and
 * supplies the midnight dates that the daily rules compare. Tick text packs ticks and zone flags
 * into one 64-bit number, while text dates use fixed-width fields. Both parsers answer nullopt on
 * malformed or out-of-range input instead of adjusting it. Now, Today and the unmarked tick form
 * need a current engine for its clock.
 */
#include "game/data/GameDate.h"

#include <fmt/format.h>
#include <iterator>
#include <charconv>
#include <tuple>
#include "engine/core/Engine.h"

namespace Vexbrook {
namespace {
constexpr int64_t kTicksPerSecond = 10'000'000;
constexpr int64_t kTicksPerDay = kTicksPerSecond * 86400;
constexpr int64_t kEpochSeconds = 62'135'596'800;         // from 0001-01-01 to 1970-01-01
constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
constexpr uint64_t kLocalFlag = 0x8000'0000'0000'0000ULL;
constexpr uint64_t kUtcFlag = 0x4000'0000'0000'0000ULL;
// The low 62 bits hold the ticks; the top two hold the zone flags.
constexpr uint64_t kTicksMask = 0x3FFF'FFFF'FFFF'FFFFULL;
constexpr int64_t kTicksCeiling = 0x4000'0000'0000'0000LL;

int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - (a % b != 0 && (a < 0) != (b < 0));
}

// Fixed-width decimal digits at text[pos...], then an expected separator (or the end).
bool ReadField(std::string_view text, size_t& pos, size_t width, char separator, int& out) {
    if (pos + width > text.size()) return false;
    // Digits are tested first because from_chars would accept a minus sign. After this check, and
    // with widths of at most 4, the conversion cannot fail.
    for (size_t i = pos; i < pos + width; ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    std::from_chars(text.data() + pos, text.data() + pos + width, out);
    pos += width;
    if (separator == '\0') return pos == text.size();
    if (pos >= text.size() || text[pos] != separator) return false;
    ++pos;
    return true;
}

// Going through epoch seconds and back carries an excess day into the next month: 02/30/2024
// becomes 03/01/2024.
engine::DateTime Normalized(const engine::DateTime& d) {
    return engine::Clock::ToUtc(engine::Clock::FromUtc(d));
}
}  // namespace

// For 0 the ticks are 621355968000000000, and setting the top bit makes the text
// "-8602016068854775808". The ticks stay in UTC although the flag marks a local time.
std::string GameDate::ToTickDate(int64_t utcSeconds) {
    int64_t ticks = (utcSeconds + kEpochSeconds) * kTicksPerSecond;
    if (ticks < 0) ticks += kTicksCeiling;
    return std::to_string(int64_t(uint64_t(ticks) | kLocalFlag));
}

std::optional<int64_t> GameDate::FromTickDate(std::string_view text) {
    int64_t binary = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), binary);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    const uint64_t bits = uint64_t(binary);
    int64_t ticks = int64_t(bits & kTicksMask);
    if (bits & kLocalFlag) {
        if (ticks > kTicksCeiling - kTicksPerDay) ticks -= kTicksCeiling;
    }
    if (ticks < 0 || ticks > kMaxTicks) return std::nullopt;
    const int64_t seconds = FloorDiv(ticks, kTicksPerSecond) - kEpochSeconds;
    // Either flag means the ticks already count UTC, so no zone is applied.
    if (bits & (kLocalFlag | kUtcFlag)) return seconds;
    // Unmarked: the ticks count the wall-clock time of the device's zone.
    return engine::Engine::Current().clock().FromLocal(engine::Clock::ToUtc(seconds));
}

std::string GameDate::ToTextDate(const engine::DateTime& d) {
    std::string text;
    ToTextDate(d, text);
    return text;
}

void GameDate::ToTextDate(const engine::DateTime& d, std::string& out) {
    out.clear();
    fmt::format_to(std::back_inserter(out), "{:02}/{:02}/{:04} {:02}:{:02}:{:02}", d.month, d.day, d.year,
                   d.hour, d.minute, d.second);
}

std::optional<engine::DateTime> GameDate::FromTextDate(std::string_view text) {
    engine::DateTime d;
    size_t pos = 0;
    if (!ReadField(text, pos, 2, '/', d.month) || !ReadField(text, pos, 2, '/', d.day) ||
        !ReadField(text, pos, 4, ' ', d.year) || !ReadField(text, pos, 2, ':', d.hour) ||
        !ReadField(text, pos, 2, ':', d.minute) || !ReadField(text, pos, 2, '\0', d.second))
        return std::nullopt;
    // ReadField lets no sign through, so hour, minute and second need only an upper limit. Days
    // past the end of a month are left to the comparison after Normalized.
    if (d.month < 1 || d.month > 12 || d.day < 1 || d.year < 1 || d.hour > 23 || d.minute > 59 ||
        d.second > 59)
        return std::nullopt;
    const engine::DateTime n = Normalized(d);
    if (n.day != d.day) return std::nullopt;  // 02/30 and the like
    return n;
}

int64_t GameDate::Now() {
    return engine::Engine::Current().clock().NowUtc();
}

engine::DateTime GameDate::Today() {
    engine::DateTime d = engine::Engine::Current().clock().LocalNow();
    d.hour = d.minute = d.second = 0;
    return d;
}

// The local fields are treated as if they were UTC, where each day has 86400 seconds, so only the
// date moves: 12/31 plus 1 gives 01/01 at the same time of day.
engine::DateTime GameDate::AddDays(const engine::DateTime& local, int days) {
    return engine::Clock::ToUtc(engine::Clock::FromUtc(local) + int64_t(days) * 86400);
}

int GameDate::Compare(const engine::DateTime& a, const engine::DateTime& b) {
    auto key = [](const engine::DateTime& d) {
        return std::tie(d.year, d.month, d.day, d.hour, d.minute, d.second);
    };
    if (key(a) < key(b)) return -1;
    return key(a) == key(b) ? 0 : 1;
}

}  // namespace Vexbrook
