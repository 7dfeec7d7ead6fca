/*
 * Hands out doubling waits: 1, 2, 4, 8, 16, then 30 seconds.
 */
#include "game/tournament/RetryDelay.h"

#include <algorithm>

namespace Vexbrook {

double RetryDelay::Next() {
    const double wait = upcoming;
    upcoming = std::min(upcoming * 2, Longest);
    return wait;
}

}  // namespace Vexbrook
