/*
 * Draws the pick hint afresh each frame from the footer's skill state and the board. LateUpdate
 * either hides everything or asks PickableCells for the cells and lets ShowRings place a ring on
 * each. Because the state is read every frame, nothing has to announce that a skill was armed,
 * used or dropped.
 */
#include "game/effects/SkillPickHint.h"

#include <cstdlib>
#include "engine/assets/Templates.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/ui/Text.h"
#include "game/gameplay/BlockController.h"
#include "game/gameplay/BoardManager.h"
#include "game/gameplay/FooterManager.h"
#include "game/gameplay/GameManager.h"

namespace Vexbrook {
namespace {
bool Touching(Point a, Point b) {
    // Side by side only: (2,3) and (2,4) give 1, a diagonal pair gives 2 and a cell with itself 0.
    return std::abs(a.x - b.x) + std::abs(a.y - b.y) == 1;
}

bool HasNeighbour(const BoardGrid& grid, Point p) {
    // Contains is asked first, so a cell on the edge never makes Get look outside the grid.
    for (Point n : {Point{p.x - 1, p.y}, Point{p.x + 1, p.y}, Point{p.x, p.y - 1}, Point{p.x, p.y + 1}})
        if (BoardGrid::Contains(n) && grid.Get(n)) return true;
    return false;
}
}  // namespace

void SkillPickHint::Awake() {
    panel = engine::FindDescendant(node(), "panelSkillHint");
    txtHint = engine::FindChild<engine::Text>(node(), "txtSkillHint");
    Hide();
}

std::vector<Point> SkillPickHint::PickableCells(const BoardManager& board, bool hammer) {
    const BoardGrid& grid = board.Grid();
    std::vector<Point> cells;
    for (int x = 0; x < BoardGrid::Width; ++x)
        for (int y = 0; y < BoardGrid::Height; ++y) {
            const Point p{x, y};
            if (!grid.Get(p)) continue;
            // A swap's second pick is a block next to the first; its first, any block with a
            // neighbour; a hammer takes any block.
            const bool pickable =
                hammer || (board.swapPoint1 ? Touching(p, *board.swapPoint1) : HasNeighbour(grid, p));
            if (pickable) cells.push_back(p);
        }
    return cells;
}

void SkillPickHint::LateUpdate() {
    GameManager* game = GameManager::Instance();
    const SkillStatus state =
        game && game->FooterManager() ? game->FooterManager()->SkillState() : SkillStatus::NOT_USE;
    const bool hammer = state == SkillStatus::USING_HAMMER;
    // A null game leaves state at NOT_USE, so the first half of the test is already true and game
    // is not dereferenced.
    if ((!hammer && state != SkillStatus::USING_SWAP) || !game->BoardManager()) return Hide();
    const BoardManager& board = *game->BoardManager();
    ShowRings(board, PickableCells(board, hammer));
    if (panel) panel->SetActive(true);
    if (txtHint) txtHint->text = hammer ? TEXT_HAMMER : board.swapPoint1 ? TEXT_SWAP_SECOND : TEXT_SWAP_FIRST;
}

void SkillPickHint::ShowRings(const BoardManager& board, const std::vector<Point>& cells) {
    while (rings.size() < cells.size()) {
        engine::Node* ring = engine::Templates::Instantiate(PrefabRing, node());
        // If a ring cannot be made, the cells past the last ring go without one; the next frame
        // tries again.
        if (!ring) break;
        rings.push_back(ring);
    }
    for (size_t i = 0; i < rings.size(); ++i) {
        const bool shown = i < cells.size();
        rings[i]->SetActive(shown);
        // PickableCells lists only occupied cells, and LateUpdate passes them on at once, so Get
        // finds a block here.
        if (shown) rings[i]->setPosition(board.Grid().Get(cells[i])->node()->position());
    }
}

void SkillPickHint::Hide() {
    if (panel) panel->SetActive(false);
    for (engine::Node* ring : rings) ring->SetActive(false);
}

BRICKMOOR_REGISTER_COMPONENT(SkillPickHint);

}  // namespace Vexbrook
