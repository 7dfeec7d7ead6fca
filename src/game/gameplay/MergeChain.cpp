/*
 * Plays out what follows a shot or a board change: equal neighbours merge into a centre block,
 * loose blocks drop into the gaps, and the cells they reach are checked again until nothing is
 * left to do. Each round's work sits in a pooled ChainStep that GetNextAction turns into a drop, a
 * merge pass or the closing summary, and WaitForNextAction holds that back until motions and
 * blasts are over. The combo, the largest block and the final callback travel from step to step.
 * The point lists kept as members are shared scratch space, so a pass must finish with them before
 * the next begins.
 */
#include "game/gameplay/MergeChain.h"

#include <algorithm>
#include "engine/core/Node.h"
#include "game/data/AnalyticsEventHelper.h"
#include "game/data/DataManager.h"
#include "game/data/GameConfig.h"
#include "game/gameplay/BlockController.h"
#include "game/gameplay/BlockInfo.h"
#include "game/gameplay/BoardManager.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/HeaderManager.h"

namespace Vexbrook {
namespace {
// The entry of a settings table at index i, its last entry beyond it, 0 when it is empty.
int EntryOrLast(const std::vector<int>& table, int i) {
    // The empty case has to leave first, since clamping to an upper bound of -1 is undefined. A
    // negative index gives the first entry.
    if (table.empty()) return 0;
    return table[size_t(std::clamp(i, 0, int(table.size()) - 1))];
}

bool Contains(const std::vector<Point>& list, Point p) {
    return std::find(list.begin(), list.end(), p) != list.end();
}
}  // namespace

MergeChain::MergeChain(GameManager& game_, BoardManager& board_) : game(game_), board(board_) {}

void MergeChain::AbsorbBlocks(Point p, int combo) {
    board.Grid().GetLandingNeighbours(p, landing);
    if (landing.points.empty())
        NoMergeAtLanding(p, combo);
    else
        MergeAtLanding(p, landing, combo);
}

void MergeChain::NoMergeAtLanding(Point p, int combo) {
    board.moveUpCount += GameConfig::NormalMoveUpCount();
    game.StartRoutine(SpawnNextFrame(p));
    if (combo < 0) game.PlaySound("drop");
    // No chain follows, so the shot is over here and not in SummaryMergedBlocks.
    board.SetIsDroppingBlocks(false);
}

// Waits one frame before handing out the next block, counted in pendingCount meanwhile. The state
// is read after the wait, so a game that ended during that frame gets no new block.
engine::Routine MergeChain::SpawnNextFrame(Point p) {
    ++pendingCount;
    co_await engine::NextFrame{};
    --pendingCount;
    if (game.GameStatus() == GameState::IS_GAME_OVER) co_return;
    board.SpawnNewBlock();
    board.CheckGameOver(p);
}

void MergeChain::MergeAtLanding(Point p, const BoardGrid::Around& found, int combo) {
    board.moveUpCount += GameConfig::MergeMoveUpCount();
    BlockController* c = board.GetBlockScript(p);
    c->ExecuteItem();
    Point centre = p;
    absorbed.assign(found.points.begin(), found.points.end());
    ChainStep* step = NewStep();
    if (found.upperFree) {
        step->absorbPoints.push_back(p);
    } else if (absorbed.size() == 1) {
        // Only the block above is equal: the merge goes upward.
        centre = absorbed.front();
        // The centre has to be read out first, because this overwrites the list it came from. With
        // the shot at p and its one equal block at u, u becomes the centre and p the absorbed
        // cell.
        absorbed.assign(1, p);
        step->absorbPoints.push_back(centre);
    }
    // Fetched again because the centre may now be the block above instead of the one that was
    // shot.
    c = board.GetBlockScript(centre);
    combo = CalculateComboAndCoin(combo);
    CalculateIdAndScore(c, int(absorbed.size()), combo);
    RunAnimationMergeBlocks(absorbed, centre, combo);
    board.Motion().GlowBlock();
    // Searched after RunAnimationMergeBlocks has emptied the absorbed cells, so the grid already
    // has its gaps.
    AddDropPointsOf(absorbed, step->dropPoints);
    step->combo = combo;
    step->largestBlock = c;
    step->callback = [this] { board.SpawnNewBlock(); };
    WaitForNextAction(GetNextAction(step));
}

void MergeChain::AddDropPointsOf(const std::vector<Point>& cells, std::vector<Point>& out) const {
    for (Point cell : cells) board.Grid().AddDropPoints(cell, out);
}

// Steps are owned by the steps list and reused through freeSteps. They are held by pointer, so
// those captured in waiting actions stay valid when the list grows.
MergeChain::ChainStep* MergeChain::NewStep() {
    if (freeSteps.empty()) {
        steps.push_back(std::make_unique<ChainStep>());
        return steps.back().get();
    }
    ChainStep* step = freeSteps.back();
    freeSteps.pop_back();
    return step;
}

MergeChain::ChainStep* MergeChain::Adopt(ChainStep from) {
    ChainStep* step = NewStep();
    step->dropPoints.assign(from.dropPoints.begin(), from.dropPoints.end());
    step->absorbPoints.assign(from.absorbPoints.begin(), from.absorbPoints.end());
    step->combo = from.combo;
    step->largestBlock = from.largestBlock;
    step->callback = std::move(from.callback);
    return step;
}

// Clears the step but keeps its vectors' memory for reuse. Release a step once, and only when no
// waiting action still holds it, or two chains would share it.
void MergeChain::Release(ChainStep* step) {
    step->dropPoints.clear();
    step->absorbPoints.clear();
    step->combo = -1;
    step->largestBlock = nullptr;
    step->callback = nullptr;
    freeSteps.push_back(step);
}

void MergeChain::Finish(ChainStep* step) {
    // The callback is moved out before the release, which would clear it. By the time it runs the
    // step is free, so a new chain it starts can take it.
    std::function<void()> callback = std::move(step->callback);
    Release(step);
    if (callback) callback();
}

// Drops go before merges, because each drop adds its target to the absorb points; with neither
// left the chain is summed up. The choice is made now, not when the action runs, so the step's
// lists must be complete.
std::function<void()> MergeChain::GetNextAction(ChainStep* step) {
    if (!step->dropPoints.empty()) return [this, step] { DropNext(step); };
    if (!step->absorbPoints.empty()) return [this, step] { RunPass(step); };
    return [this, step] {
        SummaryMergedBlocks(step->largestBlock, step->combo);
        Finish(step);
    };
}

void MergeChain::WaitForNextAction(std::function<void()> action) {
    game.StartRoutine(WaitThenRun(std::move(action)));
}

engine::Routine MergeChain::WaitThenRun(std::function<void()> action) {
    ++pendingCount;
    while (board.Motion().movingCount > 0 || board.Motion().scaleCount > 0 || board.BlastCount() > 0)
        co_await engine::NextFrame{};
    // Lowered before the action runs, as the action may start the next wait and raise it again.
    // With nothing in motion the action runs without waiting a frame.
    --pendingCount;
    action();
}

void MergeChain::DropBlocks(ChainStep step) {
    DropNext(Adopt(std::move(step)));
}

// Needs at least one drop point. Takes the first, and its callback starts the next or, after the
// last, the merge pass over all targets.
void MergeChain::DropNext(ChainStep* step) {
    Point d = step->dropPoints.front();
    step->dropPoints.erase(step->dropPoints.begin());
    // Target and block are looked up while the block still fills its cell, and only then is the
    // cell emptied.
    Point target{d.x, board.Grid().GetTargetRow(d.x, d.y + 1)};
    BlockController* block = board.GetBlockScript(d);
    board.UnfillBlock(d);
    step->absorbPoints.push_back(target);
    board.Motion().DropBlockToTarget(block, target, [this, step] {
        if (!step->dropPoints.empty())
            DropNext(step);
        else
            RunPass(step);
    });
}

// Picks the cell that gathers the most blocks from p and its equal neighbours; on a tie the larger
// y wins. If p has one neighbour q and q has three, q becomes the centre. If p at y 3 and q at y 4
// have only each other, q wins as well.
void MergeChain::FindBestCentre(Point p, const BoardGrid::Around& first, const std::vector<Point>& centroids,
                                Centre& best) {
    best.point = p;
    best.around.assign(first.points.begin(), first.points.end());
    best.upperFree = first.upperFree;
    // Copied because best.around is overwritten as soon as a better centre turns up, while the
    // loop still walks the original neighbours.
    candidates.assign(best.around.begin(), best.around.end());
    for (Point q : candidates) {
        board.Grid().GetAroundPoints(q, centroids, probe);
        if (probe.points.size() > best.around.size() ||
            (probe.points.size() == best.around.size() && q.y > best.point.y)) {
            best.point = q;
            best.around.assign(probe.points.begin(), probe.points.end());
            best.upperFree = probe.upperFree;
        }
    }
}

void MergeChain::AbsorbBlocks(ChainStep step) {
    RunPass(Adopt(std::move(step)));
}

// Merges around every absorb point, then queues what the merges set loose. Follow-up points go
// into a separate step, so the list being walked does not change.
void MergeChain::RunPass(ChainStep* step) {
    ChainStep* next = NewStep();
    centroids.clear();
    removed.clear();
    for (Point p : step->absorbPoints) {
        // An earlier merge of this pass may already have emptied the cell.
        if (!board.GetBlockScript(p)) continue;
        board.Grid().GetAroundPoints(p, centroids, around);
        if (around.points.empty()) continue;
        board.GetBlockScript(p)->ExecuteItem();
        FindBestCentre(p, around, centroids, best);
        // A cell is the centre of at most one merge in a pass.
        if (Contains(centroids, best.point)) continue;
        centroids.push_back(best.point);
        // Raised for each merge, not each pass: two merges in one pass lift the combo by two, up
        // to its limit.
        step->combo = CalculateComboAndCoin(step->combo);
        MergeCentre(best, *step, next->absorbPoints, removed);
    }
    // largestBlock is handed on between passes, so it is null only if the whole chain has merged
    // nothing. After an earlier merge, an empty pass goes on to the summary instead.
    if (!step->largestBlock) {
        Release(next);
        // A chain in which nothing merged (a skill's, a restore's, an elimination's) ends here;
        // the dropping flag goes with it, or a tournament clock that runs out would wait for a
        // shot that may never come.
        return WaitForNextAction([this, step] {
            board.SetIsDroppingBlocks(false);
            Finish(step);
        });
    }
    board.moveUpCount += GameConfig::MergeMoveUpCount();
    board.Motion().GlowBlock();
    AddDropPointsOf(removed, next->dropPoints);
    next->combo = step->combo;
    next->largestBlock = step->largestBlock;
    // Combo, largest block and callback are handed over before the release wipes them.
    next->callback = std::move(step->callback);
    Release(step);
    WaitForNextAction(GetNextAction(next));
}

void MergeChain::MergeCentre(const Centre& best, ChainStep& step, std::vector<Point>& nextPass,
                             std::vector<Point>& removed) {
    BlockController* block = board.GetBlockScript(best.point);
    // A block of the last id cannot rise further, so it is blasted with its neighbours. Its own
    // cell empties too, which is why the centre is counted in the payment and added to the removed
    // cells.
    if (block->Id() >= BlockInfo::LastId) {
        PayBlast(int(best.around.size()) + 1);
        BoardGrid::AddAndOrderPoint(removed, best.point);
        RunAnimationBlast(best.point, best.around);
    } else {
        CalculateIdAndScore(block, int(best.around.size()), step.combo);
        // The raised block may match new neighbours, so its cell is checked again in the next
        // pass.
        if (best.upperFree) nextPass.push_back(best.point);
        RunAnimationMergeBlocks(best.around, best.point, step.combo);
    }
    // Compared after the id was raised; on equal ids the earlier block stays.
    if (!step.largestBlock || step.largestBlock->Id() < block->Id()) step.largestBlock = block;
    BoardGrid::AddAndOrderListPoints(removed, best.around);
}

int MergeChain::CalculateComboAndCoin(int combo) {
    int last = int(GameConfig::ComboScores().size()) - 1;
    // Counts up to the last index of the score table and stays there. With five scores a fresh
    // chain at -1 goes to 0, and 4 stays 4.
    combo = combo < last ? combo + 1 : last;
    int coin = EntryOrLast(GameConfig::ComboCoins(), combo);
    if (coin > 0) {
        game.AddCoin(coin);
        // The balance has already changed, so the header's number is moved by the same amount
        // without a count-up.
        if (game.HeaderManager()) game.HeaderManager()->ChangeTextCoin(coin);
    }
    return combo;
}

void MergeChain::CalculateIdAndScore(BlockController* centroidBlock, int aroundCount, int combo) {
    // Each absorbed block adds one to the id, capped at the last: id 3 with two neighbours becomes
    // 5. The score is then looked up for the new id, not the old one.
    int newId = std::min(BlockInfo::LastId, centroidBlock->Id() + aroundCount);
    centroidBlock->SetId(newId);
    int score = board.GetBlockInfo(newId).Score + EntryOrLast(GameConfig::ComboScores(), combo);
    if (game.HeaderManager()) game.HeaderManager()->AddScore(score);
    game.SpawnEffectScore(centroidBlock->node()->position(), score);
    DataManager::Instance().UpdateDailyQuestGetBlock(newId);
    DataManager::Instance().UpdateAchievement(newId);
}

void MergeChain::RunAnimationMergeBlocks(const std::vector<Point>& listAroundPoints, Point centroidPoint,
                                         int combo) {
    for (Point p : listAroundPoints) {
        // The block is fetched before its cell is emptied, as the lookup goes by cell. The centre
        // must not be in the list, since it is still looked up there afterwards.
        BlockController* block = board.GetBlockScript(p);
        board.UnfillBlock(p);
        board.Motion().AbsorbBlock(block, centroidPoint, p.y == centroidPoint.y);
    }
    board.Motion().ScaleBlock(board.GetBlockScript(centroidPoint), combo);
}

void MergeChain::RunAnimationBlast(Point centroidPoint, const std::vector<Point>& listAroundPoints) {
    blasting.clear();
    auto take = [this](Point p) {
        blasting.push_back(board.GetBlockScript(p));
        board.UnfillBlock(p);
    };
    // The centre goes first because SpawnBlast starts its midpoint from the first block.
    take(centroidPoint);
    for (Point p : listAroundPoints) take(p);
    SpawnBlast(blasting);
}

// Blasts the block in hand with one on the board. Just one cell is emptied, as the hand block is
// not taken from a cell. The step has no drop or absorb points, so once the blast is over the
// chain goes straight to its summary.
void MergeChain::BlastWithLowest(Point lowestCell, BlockController* hand) {
    BlockController* lowest = board.GetBlockScript(lowestCell);
    board.UnfillBlock(lowestCell);
    board.moveUpCount += GameConfig::MergeMoveUpCount();
    PayBlast(2);
    blasting.assign({lowest, hand});
    SpawnBlast(blasting);
    ChainStep* step = NewStep();
    step->combo = 0;
    step->largestBlock = lowest;
    step->callback = [this] { board.SpawnNewBlock(); };
    WaitForNextAction(GetNextAction(step));
}

void MergeChain::PayBlast(int count) {
    game.AddCoin(GameConfig::Over256KCoinReward() * count);
    AnalyticsEventHelper::MergeBlock256k(count);
}

void MergeChain::SpawnBlast(const std::vector<BlockController*>& blocks) {
    // The effect opens at a running midpoint in which the first block counts first.
    engine::Vec3 at = blocks.front()->node()->position();
    // Later blocks weigh more than in a plain average: x positions 0, 4 and 8 give 0, then 2, then
    // 5. The list must not be empty.
    for (BlockController* block : blocks) at = (at + block->node()->position()) / 2;
    game.SpawnEffectPortalGlow(at, blocks);
}

void MergeChain::SummaryMergedBlocks(BlockController* largestBlock, int combo) {
    game.SetHighestBlockId(largestBlock->Id());
    board.MilestoneDecision(largestBlock);
    // Lines the banners up with the end of the score table. With five banners and seven scores,
    // combo 1 gives -1 and shows nothing, combo 2 shows the first banner and combo 6 the last.
    int k = game.GetComboSpriteCount() + combo - int(GameConfig::ComboScores().size());
    if (k >= 0) {
        game.ShowEffectCombo(Combo(std::min(k, EnumCount<Combo> - 1)));
        DataManager::Instance().UpdateDailyQuestGetCombo(k);
    }
    // Cleared before the step's callback runs, so the next block is spawned with the shot already
    // marked as over.
    board.SetIsDroppingBlocks(false);
}

}  // namespace Vexbrook
