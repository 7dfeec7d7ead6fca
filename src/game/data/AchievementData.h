#pragma once
#include <vector>

namespace Vexbrook {

// How often each block id from 9 up was made in one mode.
struct AchievementData {
    std::vector<int> Achievements;
    static void Fields(auto& self, auto& field) { field("Achievements", self.Achievements); }
};

}  // namespace Vexbrook
