#pragma once
#include <cstdint>
#include <limits>
#include <string>

namespace server {

// Marks "no tournament window" wherever a window start is kept.
inline constexpr std::int64_t kNoWindow = std::numeric_limits<std::int64_t>::min();

// A score and the write that reached it: write versions grow with every stored write, so the
// version orders ties by who got there first, across server processes too.
struct ScoreEntry {
    std::int32_t value = 0;
    std::int64_t reached = 0;
    bool operator==(const ScoreEntry&) const = default;
};

// Which tournament windows the stored tournament figures belong to. Results are not copied when a
// window ends: a score read under a later window simply counts as that window's result, so the
// rollover is one small change, made once, whatever the number of players.
struct WindowState {
    std::int64_t current = kNoWindow;   // start of the window tournament scores go to
    std::int64_t previous = kNoWindow;  // start of the window before it (whose results are shown)
    bool operator==(const WindowState&) const = default;
};

// One player as stored.
struct PlayerRecord {
    std::int32_t uid = -1;
    std::string uname;
    ScoreEntry classic;
    ScoreEntry speed;
    ScoreEntry tournament;  // total posted in `tournamentWindow`
    std::int64_t tournamentWindow = kNoWindow;
    ScoreEntry result;  // an older total, kept when a newer window began
    std::int64_t resultWindow = kNoWindow;
    std::int64_t version = 0;  // the write that stored this state
    bool operator==(const PlayerRecord&) const = default;
};

}  // namespace server
