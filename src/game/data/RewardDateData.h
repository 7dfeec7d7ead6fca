#pragma once
#include <string>

namespace Vexbrook {

// The daily reward calendar: the day the next reward may be taken (a text date) and its number.
struct RewardDateData {
    std::string NextRewardDate;
    int Day = 1;
    static void Fields(auto& self, auto& field) {
        field("NextRewardDate", self.NextRewardDate);
        field("Day", self.Day);
    }
    std::string FindFault() const;
};

}  // namespace Vexbrook
