#pragma once
#include <string>

#include "server/AccessKey.h"
#include "server/ScoreService.h"

namespace server {

// The server's settings besides where it listens and where it stores.
struct ServerOptions {
    std::string accessKey = std::string(AccessKey::kDefault);
    int tournamentStartMinute = 0;  // minutes after 00:00 UTC
    int tournamentHours = 24;       // 0: no tournament
    // Each open connection holds a thread while it stays open, so this bounds the connections
    // served at once.
    int threads = 64;
    EpochClock clock;  // the system clock when empty
};

}  // namespace server
