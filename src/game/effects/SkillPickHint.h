#pragma once
#include <vector>
#include "engine/core/Component.h"
#include "game/core/Point.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace Vexbrook {

class BoardManager;

// An armed skill shows on the board: the blocks the player may pick are ringed, and a line says
// what to do ("txtSkillHint" under "panelSkillHint"). Nothing shows while no skill waits for a
// pick. Rings come from "Gameplay/PickRing", made as the first picks need them and kept.
class SkillPickHint : public engine::Component {
public:
    static constexpr const char* PrefabRing = "Gameplay/PickRing";
    static constexpr const char* TEXT_HAMMER = "Tap a block to break it";
    static constexpr const char* TEXT_SWAP_FIRST = "Tap a block to swap it";
    static constexpr const char* TEXT_SWAP_SECOND = "Now tap a block next to it";

    void Awake() override;
    void LateUpdate() override;

    // The cells the armed skill may pick on this board; none when no skill waits for a pick.
    static std::vector<Point> PickableCells(const BoardManager& board, bool hammer);

private:
    void ShowRings(const BoardManager& board, const std::vector<Point>& cells);
    void Hide();

    engine::Node* panel = nullptr;
    engine::Text* txtHint = nullptr;
    std::vector<engine::Node*> rings;
};

}  // namespace Vexbrook
