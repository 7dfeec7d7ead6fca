#pragma once
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

// A calendar date and time of day.
struct DateTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    int dayOfWeek = 4;  // 0 = Sunday
    int dayOfYear = 1;  // 1..366
};

// The device clock: UTC and local time. In a window it follows the real clock; headless it
// moves with the frames, so runs are repeatable. Either can be set and moved (tests, the driver's
// `clock` command). The time zone is the system's unless set. Read from any thread (a server in
// the process tells the time by it); set and moved on the main thread.
class Clock {
public:
    enum class Mode { RealTime, Frames };
    explicit Clock(Mode mode = Mode::Frames);

    double NowUtcSeconds() const;  // epoch seconds
    int64_t NowUtc() const { return int64_t(NowUtcSeconds()); }
    DateTime UtcNow() const { return ToUtc(NowUtc()); }
    DateTime LocalNow() const { return ToLocal(NowUtc()); }

    void Tick(double seconds);  // frame mode: one step
    void Advance(double seconds);
    void SetUtc(double epochSeconds);
    void SetLocal(const DateTime& local);

    // Seconds east of UTC; nullopt: the system's zone (with its daylight saving rules).
    void SetTimeZoneOffset(std::optional<int> seconds) { tzOffset_ = seconds; }
    int UtcOffsetAt(int64_t utc) const;

    DateTime ToLocal(int64_t utc) const { return ToUtc(utc + UtcOffsetAt(utc)); }
    int64_t FromLocal(const DateTime& local) const;
    static DateTime ToUtc(int64_t epoch);
    static int64_t FromUtc(const DateTime& utc);
    // "YYYY-MM-DDTHH:MM:SS", as the driver and the command line write dates; nullopt when the text
    // is not one.
    static std::optional<DateTime> Parse(const std::string& text);
    static std::string Format(const DateTime& d);

private:
    Mode mode_;
    std::atomic<double> base_;  // frames mode: current time; real-time mode: offset from the real clock
    std::optional<int> tzOffset_;
};

}  // namespace engine
