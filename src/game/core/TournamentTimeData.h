#pragma once

namespace Vexbrook {

// The daily tournament's window, in seconds since 1970 UTC on the server's clock (the device
// clock plays no part). A negative start or end means no tournament is scheduled.
struct TournamentTimeData {
    int startEpochTime = 0;
    int endEpochTime = 0;
    int currentEpochTime = 0;
    bool operator==(const TournamentTimeData&) const = default;

    static void Fields(auto& self, auto& field) {
        field("startEpochTime", self.startEpochTime);
        field("endEpochTime", self.endEpochTime);
        field("currentEpochTime", self.currentEpochTime);
    }
};

}  // namespace Vexbrook
