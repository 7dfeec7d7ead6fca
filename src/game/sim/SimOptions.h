#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include "game/core/GameEnums.h"

namespace Vexbrook {

// What `brickmoor sim` was asked for.
struct SimOptions {
    int runs = 100;
    GameMode mode = GameMode::CLASSIC;
    std::string policy = "greedy";
    uint64_t seed = 1;
    // A JSON object of remote-setting values, as the remote-settings stand-in reads it; empty for
    // the registered defaults.
    std::filesystem::path remoteSettings;
    int jobs = 1;
    // Shots after which a run is stopped; 0 for no bound.
    int maxShots = 3000;
    std::filesystem::path json;  // "-" for standard output instead of the table
    std::filesystem::path plot;
    // Frames the bot holds its finger on the board before each release: how long it takes to aim.
    // What makes speed mode's stone a threat; 0 is the quickest shot (touch, release next frame).
    int aimFrames = 0;
    // The bot watches rewarded videos where a popup offers one.
    bool ads = false;
    // The persona: the coins the player starts each run with, and whether the run set-up's
    // preview is bought when the balance allows.
    int coins = 0;
    bool preview = false;
    std::filesystem::path assetsDir;
};

}  // namespace Vexbrook
