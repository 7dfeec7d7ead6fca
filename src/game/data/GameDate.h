#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include "engine/core/Clock.h"

namespace Vexbrook {

// The two stored forms of a date and the calendar days the daily rules count. Moments are epoch
// seconds; days and other local wall-clock times are engine::DateTime in the device's zone, so
// "one day later" stays at midnight across a daylight saving change.
class GameDate {
public:
    // Tick date: the decimal text of a signed 64-bit count of 100 ns ticks since 0001-01-01 UTC,
    // with the top bit set to mark a local time (so it starts with '-').
    static std::string ToTickDate(int64_t utcSeconds);
    // Also reads the two other kinds of the same binary form (UTC, unmarked local wall time).
    static std::optional<int64_t> FromTickDate(std::string_view text);

    // Text date: "MM/dd/yyyy HH:mm:ss" of a local wall-clock time.
    static std::string ToTextDate(const engine::DateTime& local);
    // The same into out, replacing what it held.
    static void ToTextDate(const engine::DateTime& local, std::string& out);
    static std::optional<engine::DateTime> FromTextDate(std::string_view text);

    // The device clock: now, and today's local date at 00:00:00.
    static int64_t Now();
    static engine::DateTime Today();
    static engine::DateTime AddDays(const engine::DateTime& local, int days);
    // Orders by date and time of day only.
    static int Compare(const engine::DateTime& a, const engine::DateTime& b);
};

}  // namespace Vexbrook
