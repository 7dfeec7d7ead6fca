/*
 * Accepts the skill charges when the list holds exactly one count per Skill value.
 */
#include "game/data/SkillData.h"

#include "game/core/GameEnums.h"

namespace Vexbrook {

std::string SkillData::FindFault() const {
    return SkillNumbers.size() == size_t(EnumCount<Skill>) ? ""
                                                           : "\"SkillNumbers\" needs one count per skill";
}

}  // namespace Vexbrook
