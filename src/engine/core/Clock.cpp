/*
 * Keeps one number, base_, that is the time itself in frame mode and an offset added to the system
 * clock in real-time mode, so setting and advancing work on the same field in both. Calendar
 * conversions go through a day count from 1970-01-01, and local time is UTC shifted by a fixed or
 * system zone offset.
 */
#include "engine/core/Clock.h"

#include <fmt/format.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace engine {
namespace {
double RealNow() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

// Days since 1970-01-01 of a civil date, and back (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, so the leap day falls at the end and month lengths need no
    // leap-year case.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + int64_t(doe) - 719468;
}
}  // namespace

// Frame mode starts on a whole second, so when a countdown crosses a second does not depend on the
// moment the run began.
Clock::Clock(Mode mode) : mode_(mode), base_(mode == Mode::Frames ? std::floor(RealNow()) : 0.0) {}

double Clock::NowUtcSeconds() const {
    return mode_ == Mode::Frames ? base_.load() : RealNow() + base_.load();
}

void Clock::Tick(double seconds) {
    if (mode_ == Mode::Frames) Advance(seconds);
}

void Clock::Advance(double seconds) {
    base_.store(base_.load() + seconds);
}

void Clock::SetUtc(double epochSeconds) {
    // Real-time mode stores the difference, so time keeps running: set to 400 when the system
    // clock reads 1000, base_ is -600, and five seconds later the clock reads 405.
    base_ = mode_ == Mode::Frames ? epochSeconds : epochSeconds - RealNow();
}

void Clock::SetLocal(const DateTime& local) {
    SetUtc(double(FromLocal(local)));
}

int Clock::UtcOffsetAt(int64_t utc) const {
    if (tzOffset_) return *tzOffset_;
    std::time_t t = std::time_t(utc);
    std::tm tm{};
    localtime_r(&t, &tm);
    return int(tm.tm_gmtoff);
}

int64_t Clock::FromLocal(const DateTime& local) const {
    int64_t asUtc = FromUtc(local);
    if (tzOffset_) return asUtc - *tzOffset_;
    // The offset depends on the instant; two rounds settle it across a daylight saving change.
    int64_t guess = asUtc - UtcOffsetAt(asUtc);
    // Example: the offset goes from +1h to +2h at 01:00 UTC. Local 01:30 first takes +2h, giving
    // 23:30 the day before; the offset there is +1h, so the result is 00:30 UTC.
    return asUtc - UtcOffsetAt(guess);
}

DateTime Clock::ToUtc(int64_t epoch) {
    // Rounds down for times before 1970 too: -1 gives day -1 and 86399 seconds, 23:59:59.
    int64_t days = epoch >= 0 ? epoch / 86400 : -((-epoch + 86399) / 86400);
    int64_t secs = epoch - days * 86400;
    DateTime dt;
    dt.hour = int(secs / 3600);
    dt.minute = int(secs % 3600 / 60);
    dt.second = int(secs % 60);
    dt.dayOfWeek = int(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
    int64_t z = days + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    // The corrections take out leap days; on the era's last day, 146096, they leave 145999, hence
    // year 399 and not 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    dt.day = int(doy - (153 * mp + 2) / 5 + 1);
    dt.month = int(mp < 10 ? mp + 3 : mp - 9);
    dt.year = int(int64_t(yoe) + era * 400 + (dt.month <= 2));
    dt.dayOfYear = int(days - DaysFromCivil(dt.year, 1, 1) + 1);
    return dt;
}

int64_t Clock::FromUtc(const DateTime& utc) {
    return DaysFromCivil(utc.year, unsigned(utc.month), unsigned(utc.day)) * 86400 + utc.hour * 3600 +
           utc.minute * 60 + utc.second;
}

std::optional<DateTime> Clock::Parse(const std::string& text) {
    DateTime d;
    char tail = 0;
    // A character after the seconds fills tail and makes the count 7, so trailing text is refused.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &d.year, &d.month, &d.day, &d.hour, &d.minute,
                    &d.second, &tail) != 6)
        return std::nullopt;
    if (d.month < 1 || d.month > 12 || d.day < 1 || d.day > 31 || d.hour > 23 || d.minute > 59 ||
        d.second > 60)
        return std::nullopt;
    // dayOfWeek and dayOfYear keep their defaults; FromUtc and Format don't read them.
    return d;
}

std::string Clock::Format(const DateTime& d) {
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", d.year, d.month, d.day, d.hour, d.minute,
                       d.second);
}

}  // namespace engine
