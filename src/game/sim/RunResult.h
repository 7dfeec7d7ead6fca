#pragma once
#include <array>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>
#include "game/sim/SimEnums.h"

namespace Vexbrook {

// What one simulated run did, as the game counted it.
struct RunResult {
    int index = 0;
    int shots = 0;
    // From the run set-up's play to the end of the run, at 60 a second.
    int frames = 0;
    int score = 0;
    // The highest block made on the board; -1 when none was seen.
    int highestId = -1;
    std::array<int, CoinSourceCount> earned{};
    std::array<int, CoinUseCount> spent{};
    int keys = 0;
    int piggyCoins = 0;
    int revivesOffered = 0;
    int revivesTaken = 0;
    RunEnd end = RunEnd::GameOver;
    // The first few distinct error lines the game logged during the run.
    std::vector<std::string> errors;

    nlohmann::json ToJson() const;
    // nullopt for a record that is not one of ToJson's.
    static std::optional<RunResult> FromJson(const nlohmann::json& record);
};

}  // namespace Vexbrook
