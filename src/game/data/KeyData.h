#pragma once

namespace Vexbrook {

// Treasure keys: collected in this cycle, and needed to open the treasure.
struct KeyData {
    int Key = 0;
    int TotalKey = 0;
    static void Fields(auto& self, auto& field) {
        field("Key", self.Key);
        field("TotalKey", self.TotalKey);
    }
};

}  // namespace Vexbrook
