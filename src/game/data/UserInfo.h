#pragma once
#include <string>

namespace Vexbrook {

// The player on the score server; Id -1 until registered.
struct UserInfo {
    int Id = -1;
    std::string Name;
    static void Fields(auto& self, auto& field) {
        field("Id", self.Id);
        field("Name", self.Name);
    }
};

}  // namespace Vexbrook
