#pragma once
#include <cstdint>
#include <string>

namespace server {

// One player's record on the wire, as the game's client sends and reads it.
struct RankData {
    std::int32_t uid = -1;
    std::string uname;
    std::int32_t best_score_classic = 0;
    std::int32_t best_score_speed = 0;
    std::int32_t tournament_score = 0;
    std::int32_t tournament_score_result = 0;
    std::int32_t position = -1;
    bool operator==(const RankData&) const = default;
};

// The tournament window; negative start and end mean that no tournament is scheduled.
struct TournamentTimeData {
    std::int64_t startEpochTime = -1;
    std::int64_t endEpochTime = -1;
    std::int64_t currentEpochTime = 0;
};

}  // namespace server
