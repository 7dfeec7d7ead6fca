#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace server {

struct TournamentWindow {
    std::int64_t start = 0;
    std::int64_t end = 0;
    bool operator==(const TournamentWindow&) const = default;
};

// The daily tournament: a window of `hours` starting each day at the same UTC time.
class TournamentSchedule {
public:
    static constexpr std::int64_t kDay = 24 * 3600;

    // No hours means no tournament; more than a day is cut to a day.
    explicit TournamentSchedule(int startMinuteUtc = 0, int hours = 24);
    // "HH:MM" as minutes after midnight.
    static std::optional<int> ParseStart(std::string_view text);

    bool enabled() const { return hours_ > 0; }
    // The latest window that has begun at `now`; once it has ended, it stays the current one
    // until the next begins, so its final standings show until then.
    std::optional<TournamentWindow> WindowAt(std::int64_t now) const;
    std::int64_t PreviousStart(std::int64_t start) const { return start - kDay; }
    int startMinute() const { return startMinute_; }
    int hours() const { return hours_; }

private:
    int startMinute_;
    int hours_;
};

}  // namespace server
