#pragma once
#include <vector>

namespace Vexbrook {

// A stored list of numbers (unlocked backgrounds and skins).
struct ListInt {
    std::vector<int> Values;
    static void Fields(auto& self, auto& field) { field("Values", self.Values); }
};

}  // namespace Vexbrook
