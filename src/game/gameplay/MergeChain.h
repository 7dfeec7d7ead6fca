#pragma once
#include <functional>
#include <memory>
#include <vector>
#include "engine/routine/Routine.h"
#include "game/core/Point.h"
#include "game/gameplay/BoardGrid.h"

namespace Vexbrook {

class BlockController;
class BoardManager;
class GameManager;

// Merges after a block has arrived, in passes: equal neighbours are absorbed into the best
// centre, holes are closed by the blocks below flying up one at a time, and every cell that
// changed is looked at again until a pass finds nothing. Each step waits until nothing moves,
// pulses or blasts. The chain's state travels from step to step in a ChainStep.
class MergeChain {
public:
    struct ChainStep {
        std::vector<Point> dropPoints;
        std::vector<Point> absorbPoints;
        int combo = -1;
        BlockController* largestBlock = nullptr;
        std::function<void()> callback;
    };

    MergeChain(GameManager& game, BoardManager& board);

    // The first stage, at the cell where a sent block arrived; the chain ends by spawning.
    void AbsorbBlocks(Point p, int combo);
    // One pass over step.absorbPoints (also where a skill's chain starts).
    void AbsorbBlocks(ChainStep step);
    // Flies the blocks of step.dropPoints up, one after the other, then runs a pass.
    void DropBlocks(ChainStep step);
    // Runs the action once no block moves, pulses or blasts: checked now, then every frame.
    void WaitForNextAction(std::function<void()> action);

    int CalculateComboAndCoin(int combo);
    void CalculateIdAndScore(BlockController* centroidBlock, int aroundCount, int combo);
    void RunAnimationMergeBlocks(const std::vector<Point>& listAroundPoints, Point centroidPoint, int combo);
    void RunAnimationBlast(Point centroidPoint, const std::vector<Point>& listAroundPoints);
    // A 256K sent into a full column whose lowest block is a 256K: no block grows past 256K, so
    // the two blast as two 256K blocks meeting on the board do, and the chain ends with its summary.
    void BlastWithLowest(Point lowestCell, BlockController* hand);
    void SummaryMergedBlocks(BlockController* largestBlock, int combo);

    // Steps waiting for their turn (a next-frame spawn counts too).
    int pendingCount = 0;

private:
    struct Centre {
        Point point;
        std::vector<Point> around;
        bool upperFree = true;
    };
    void NoMergeAtLanding(Point p, int combo);
    void MergeAtLanding(Point p, const BoardGrid::Around& found, int combo);
    // The neighbour of p (or p itself) with the most equal neighbours into best.
    void FindBestCentre(Point p, const BoardGrid::Around& around, const std::vector<Point>& centroids,
                        Centre& best);
    void MergeCentre(const Centre& best, ChainStep& step, std::vector<Point>& nextPass,
                     std::vector<Point>& removed);
    // Steps live in a pool while their chain runs: their lists keep their room from shot to
    // shot, and an action that carries a step is small enough to be kept off the heap.
    ChainStep* NewStep();
    ChainStep* Adopt(ChainStep step);
    void Release(ChainStep* step);
    // Releases the step, then runs its callback.
    void Finish(ChainStep* step);
    std::function<void()> GetNextAction(ChainStep* step);
    void RunPass(ChainStep* step);
    void DropNext(ChainStep* step);
    void AddDropPointsOf(const std::vector<Point>& cells, std::vector<Point>& out) const;
    // 256K blocks that meet pay coins for each of them, and no score.
    void PayBlast(int count);
    void SpawnBlast(const std::vector<BlockController*>& blocks);
    engine::Routine WaitThenRun(std::function<void()> action);
    engine::Routine SpawnNextFrame(Point p);

    GameManager& game;
    BoardManager& board;
    std::vector<std::unique_ptr<ChainStep>> steps;
    std::vector<ChainStep*> freeSteps;
    // The working lists of a landing and of a pass, kept for their room.
    BoardGrid::Around landing, around, probe;
    Centre best;
    std::vector<Point> absorbed, candidates, centroids, removed;
    std::vector<BlockController*> blasting;
};

}  // namespace Vexbrook
