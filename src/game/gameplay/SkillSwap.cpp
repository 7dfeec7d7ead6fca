/*
 * Lets the player pick two touching blocks and turns them into each other's cells. The first pick
 * is kept in the board's swapPoint1, and whether it is set decides if the next touch counts as a
 * first or a second pick. PickSecond starts SwapBlocks, which exchanges the grid cells first,
 * moves the nodes over 30 frames and then gives both cells to the merge chain, whose callback
 * finishes the skill.
 */
#include "game/gameplay/SkillSwap.h"

#include <cmath>
#include <cstdlib>
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/gameplay/BlockController.h"
#include "game/gameplay/BoardManager.h"
#include "game/gameplay/FooterManager.h"
#include "game/gameplay/GameManager.h"

namespace Vexbrook {
namespace {
constexpr const char* kPickNeighbour = "Please choose a block that has adjacent blocks!";
constexpr const char* kPickAdjacent = "Please choose an adjacent block!";
constexpr int kTopRow = BoardManager::BoardHeight - 1;

// Turns by at most 12 degrees a call and stops on the target, so a full turn of 360 takes 30
// calls, as many as SwapFrameNumber.
float TurnToward(float angle, float target) {
    float step = SkillSwap::RotateSpeed;
    return target > angle ? std::min(target, angle + step) : std::max(target, angle - step);
}
}  // namespace

std::optional<engine::Vec3> PickedWorldPosition() {
    engine::Input& input = engine::Engine::Current().input();
    engine::Camera* cam = engine::Camera::main();
    if (input.touchCount() == 0 || !cam) return std::nullopt;
    engine::Touch touch = input.GetTouch(0);
    // Only the frame of the touch going down counts, so a finger held on the board gives one pick
    // and not one per frame.
    if (touch.phase != engine::TouchPhase::Began) return std::nullopt;
    return cam->ScreenToWorldPoint(touch.position);
}

SkillSwap::SkillSwap(GameManager& game_, FooterManager& footer_) : game(game_), footer(footer_) {}

bool SkillSwap::CheckCanSwap() const {
    const BoardGrid& grid = game.BoardManager()->Grid();
    // Blocks stick to the top, so a touching pair always shows in the top two rows.
    for (int k = 0; k < BoardGrid::Width; ++k) {
        if (!grid.Get(k, kTopRow)) continue;
        // Looking right and down is enough: a pair to the left was already seen from its left
        // block.
        bool right = k + 1 < BoardGrid::Width && grid.Get(k + 1, kTopRow);
        if (right || grid.Get(k, kTopRow - 1)) return true;
    }
    game.ShowToast("No adjacent blocks on board!");
    return false;
}

bool SkillSwap::HasNeighbour(Point p) const {
    const BoardGrid& grid = game.BoardManager()->Grid();
    for (Point d : {Point{-1, 0}, Point{1, 0}, Point{0, -1}, Point{0, 1}}) {
        Point n{p.x + d.x, p.y + d.y};
        // Contains comes first, so the grid is not asked for cells beyond the edge.
        if (BoardGrid::Contains(n) && grid.Get(n)) return true;
    }
    return false;
}

void SkillSwap::OnSwapBlocks() {
    std::optional<engine::Vec3> pos = PickedWorldPosition();
    if (!pos) return;
    BoardManager& board = *game.BoardManager();
    Point p = board.GetPoint(*pos);
    if (p.x == -1 || p.y == -1) return game.ShowToast(kPickNeighbour);
    if (!board.Grid().Get(p)) return game.ShowToast(board.swapPoint1 ? kPickAdjacent : kPickNeighbour);
    if (board.swapPoint1)
        PickSecond(p);
    else
        PickFirst(p);
}

void SkillSwap::PickFirst(Point p) {
    // Without a neighbour no second pick could follow, so such a block is refused before it
    // becomes swapPoint1.
    if (!HasNeighbour(p)) return game.ShowToast(kPickNeighbour);
    BoardManager& board = *game.BoardManager();
    board.swapPoint1 = p;
    board.Grid().Get(p)->SwapFocus();
    game.PlaySound("swap");
}

void SkillSwap::PickSecond(Point p) {
    BoardManager& board = *game.BoardManager();
    Point first = *board.swapPoint1;
    // The column and row distances add up to 1 only for a side neighbour: a diagonal gives 2 and
    // the first block itself 0. A refused pick leaves the first one standing.
    if (std::abs(first.x - p.x) + std::abs(first.y - p.y) != 1) return game.ShowToast(kPickAdjacent);
    board.swapPoint2 = p;
    footer.SetSkillState(SkillStatus::NOT_DONE);
    // The routine takes both points by value, so the board's picks can be reset right after it
    // starts.
    game.StartRoutine(SwapBlocks(first, p));
    board.swapPoint1.reset();
    board.swapPoint2.reset();
    game.PlaySound("swap-blocks");
}

engine::Routine SkillSwap::SwapBlocks(Point p1, Point p2) {
    BoardManager& board = *game.BoardManager();
    board.SetIsDroppingBlocks(true);
    // Both pointers are read before either cell is filled; after the first fill, p1 would already
    // give the other block.
    BlockController* b1 = board.Grid().Get(p1);
    BlockController* b2 = board.Grid().Get(p2);
    board.FillBlock(p1, b2);
    board.FillBlock(p2, b1);
    engine::Vec3 target1 = board.GetBlockLocalPosition(p2);
    engine::Vec3 target2 = board.GetBlockLocalPosition(p1);
    // One thirtieth of the way per frame, so the move ends together with the turn.
    float speed = engine::Vec3::Distance(target1, target2) / SwapFrameNumber;
    // The first block turns to -360 when it goes to a higher x, and to 360 when it goes to a lower
    // x or stays in its column; the second turns the opposite way.
    float angle1 = p1.x < p2.x ? -360.f : 360.f;
    b1->ResetAnimator();
    b1->ChangeToHigherSorting();
    b2->ChangeToHigherSorting();
    engine::Node* n1 = b1->node();
    engine::Node* n2 = b2->node();
    for (int frame = 0; frame < SwapFrameNumber; ++frame) {
        n1->setLocalPosition(engine::Vec3::MoveTowards(n1->localPosition(), target1, speed));
        n2->setLocalPosition(engine::Vec3::MoveTowards(n2->localPosition(), target2, speed));
        n1->setLocalRotation(TurnToward(n1->localRotation(), angle1));
        n2->setLocalRotation(TurnToward(n2->localRotation(), -angle1));
        co_await engine::NextFrame{};
    }
    // Sets the exact end state: the steps can leave a rounding remainder, and the turn has ended
    // at 360 or -360 rather than 0.
    for (auto [n, target] : {std::pair{n1, target1}, std::pair{n2, target2}}) {
        n->setLocalPosition(target);
        n->setLocalRotation(0);
    }
    b1->ReturnToDefaultSorting();
    b2->ReturnToDefaultSorting();
    FooterManager* foot = &footer;
    // Both cells go into the pass, since either block may have equal neighbours in its new place.
    board.Chain().AbsorbBlocks({{}, {p1, p2}, -1, nullptr, [foot] { foot->FinishSkill(Skill::SWAP); }});
}

}  // namespace Vexbrook
