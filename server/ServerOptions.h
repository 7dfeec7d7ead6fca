#pragma once
#include <algorithm>
#include <string>
#include <thread>

#include "server/AccessKey.h"
#include "server/HttpLimits.h"
#include "server/ScoreService.h"

namespace server {

// The server's settings besides where it listens and where it stores.
struct ServerOptions {
    std::string accessKey = std::string(AccessKey::kDefault);
    int tournamentStartMinute = 0;  // minutes after 00:00 UTC
    int tournamentHours = 24;       // 0: no tournament
    // Threads that serve the connections (any number of them); as many again run the writes.
    int threads = int(std::max(1u, std::thread::hardware_concurrency()));
    HttpLimits limits;
    EpochClock clock;  // the system clock when empty
};

}  // namespace server
