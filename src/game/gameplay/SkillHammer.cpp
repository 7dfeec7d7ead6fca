/*
 * Breaks the block the player picks and lets the merge chain close the gap. The skill goes to
 * NOT_DONE as soon as a block is hit. FinishSkill travels as the effect's completion action, or as
 * the chain's callback when blocks below have to move.
 */
#include "game/gameplay/SkillHammer.h"

#include <optional>
#include "game/gameplay/BoardManager.h"
#include "game/gameplay/FooterManager.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/SkillSwap.h"

namespace Vexbrook {

SkillHammer::SkillHammer(GameManager& game_, FooterManager& footer_) : game(game_), footer(footer_) {}

bool SkillHammer::CheckCanBreak() const {
    const BoardGrid& grid = game.BoardManager()->Grid();
    // Blocks stick to the top, so a board that holds a block has one in its top row.
    for (int k = 0; k < BoardGrid::Width; ++k)
        if (grid.Get(k, BoardGrid::Height - 1)) return true;
    game.ShowToast("No blocks on board!");
    return false;
}

void SkillHammer::OnBreakBlock() {
    std::optional<engine::Vec3> pos = PickedWorldPosition();
    if (!pos) return;
    BoardManager& board = *game.BoardManager();
    Point p = board.GetPoint(*pos);
    if (p.x == -1 || p.y == -1) return game.ShowToast("Please choose a block!");
    BlockController* block = board.Grid().Get(p);
    if (!block) return game.ShowToast("Please choose any block!");
    board.SetIsDroppingBlocks(true);
    footer.SetSkillState(SkillStatus::NOT_DONE);
    // Emptied before the drop points are read from the grid; block keeps the pointer that the
    // effect needs.
    board.UnfillBlock(p);
    std::vector<Point> dropPoints = board.Grid().GetListDropPoints(p);
    FooterManager* foot = &footer;
    std::function<void()> done = [foot] { foot->FinishSkill(Skill::HAMMER); };
    if (!dropPoints.empty()) {
        MergeChain* chain = &board.Chain();
        // The capture copies the plain finish before the assignment replaces it, so the chain gets
        // that as its callback.
        done = [chain, dropPoints, done] { chain->DropBlocks({dropPoints, {}, -1, nullptr, done}); };
    }
    game.SpawnEffectHammer(block, std::move(done));
}

}  // namespace Vexbrook
