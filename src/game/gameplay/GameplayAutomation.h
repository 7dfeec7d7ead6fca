#pragma once
#include <optional>
#include <string>
#include "game/core/GameEnums.h"

namespace Vexbrook {

// The driver's view of the playing scene: start, shoot, fixtures (place, hand, next,
// clear-board), the `idle` probe and the gameplay fields of `dump`.
class GameplayAutomation {
public:
    static void Register();
    static const char* GameStateName(GameState state);
    static const char* BlockTypeName(BlockType type);
    static std::optional<BlockType> ParseBlockType(const std::string& name);
    static const char* SkillStatusName(SkillStatus status);
};

}  // namespace Vexbrook
