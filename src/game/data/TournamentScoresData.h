#pragma once
#include <string>
#include <vector>

namespace Vexbrook {

// The round scores of one tournament (-1: round not played) and the end of that tournament in
// epoch seconds.
struct TournamentScoresData {
    int LastEndTime = 0;
    std::vector<int> Scores{-1, -1, -1};
    static void Fields(auto& self, auto& field) {
        field("LastEndTime", self.LastEndTime);
        field("Scores", self.Scores);
    }
    std::string FindFault() const;
};

}  // namespace Vexbrook
