#pragma once
#include <string>
#include <vector>

namespace Vexbrook {

// Owned skill charges, one per Skill.
struct SkillData {
    std::vector<int> SkillNumbers;
    static void Fields(auto& self, auto& field) { field("SkillNumbers", self.SkillNumbers); }
    std::string FindFault() const;
};

}  // namespace Vexbrook
