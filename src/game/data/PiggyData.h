#pragma once
#include <string>

namespace Vexbrook {

// The piggy bank: its coins and the end of its offer (a tick date).
struct PiggyData {
    int Coin = 0;
    std::string ExpiredDate;
    static void Fields(auto& self, auto& field) {
        field("Coin", self.Coin);
        field("ExpiredDate", self.ExpiredDate);
    }
    // Why the record cannot be used; empty when it can.
    std::string FindFault() const;
};

}  // namespace Vexbrook
