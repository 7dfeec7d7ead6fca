/*
 * Animates blocks and the two shared materials in routines that advance one step per frame, so a
 * motion's length is counted in frames, not seconds. The public calls hand their work to routines
 * on the host, and the counters tell the rest of the board what is still running. An absorb and a
 * pulse work as a pair: the pulse holds back until movingCount is zero. Drops and dissolves end by
 * running the caller's callback.
 */
#include "game/gameplay/BoardMotion.h"

#include <cmath>
#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "game/gameplay/BlockController.h"
#include "game/gameplay/BoardManager.h"

namespace Vexbrook {

BoardMotion::BoardMotion(engine::Component* host_, BoardManager& board_) : host(host_), board(board_) {}

void BoardMotion::DropBlockToTarget(BlockController* block, Point cell, std::function<void()> then) {
    host->StartRoutine(Flight(block, cell, std::move(then)));
}

// The cell is filled before the first step, so the grid shows it taken during the whole flight.
// Only upward travel is animated: from y 1.0 to 2.0 the block passes 1.34 and 1.68, then the clamp
// stops it at 2.0. A block already at or above the target skips the loop and snaps there.
engine::Routine BoardMotion::Flight(BlockController* block, Point cell, std::function<void()> then) {
    ++dropCount;
    board.FillBlock(cell, block);
    block->EnableTrail();
    engine::Node* n = block->node();
    float target = board.GetBlockLocalPosition(cell).y;
    while (target - n->localPosition().y > 0.001f) {
        engine::Vec3 p = n->localPosition();
        n->setLocalPosition({p.x, std::min(target, p.y + DropSpeed), 0});
        co_await engine::NextFrame{};
    }
    engine::Vec3 p = n->localPosition();
    n->setLocalPosition({p.x, target, 0});
    block->DisableTrail();
    // A block that can merge lands without vibration, because Pulse vibrates for the merge.
    if (!board.Grid().CheckAroundBlocksCanMerge(cell, block->Id())) board.Vibrate();
    // Runs while dropCount still includes this flight, so the count cannot read zero before the
    // callback has returned.
    if (then) then();
    --dropCount;
}

void BoardMotion::AbsorbBlock(BlockController* block, Point centre, bool horizontal) {
    host->StartRoutine(Absorb(block, board.GetBlockLocalPosition(centre), horizontal));
}

engine::Routine BoardMotion::Absorb(BlockController* block, engine::Vec3 target, bool horizontal) {
    ++movingCount;
    engine::Node* n = block->node();
    // Speed follows from the distance, so near and far partners both arrive in about six frames,
    // stretched by then to 1.15 along one axis and squeezed to 0.85 on the other.
    float speed = engine::Vec3::Distance(n->localPosition(), target) / AbsorbFrameNumber;
    float d = 0;
    while (engine::Vec3::Distance(n->localPosition(), target) > 0.001f) {
        n->setLocalPosition(engine::Vec3::MoveTowards(n->localPosition(), target, speed));
        d = std::min(AbsorbScaleDelta, d + absorbScaleSpeed);
        n->setLocalScale(horizontal ? engine::Vec3{1 + d, 1 - d, 1} : engine::Vec3{1 - d, 1 + d, 1});
        co_await engine::NextFrame{};
    }
    block->RunAnimationItem();
    board.ReturnToPool(block);
    n->setLocalScale(engine::Vec3::One());
    --movingCount;
}

void BoardMotion::ScaleBlock(BlockController* block, int combo) {
    host->StartRoutine(Pulse(block, combo));
}

// Takes one step and returns true, or returns false without a change once within 0.001 of the
// target. Clamping in both directions prevents overshoot, which would make the callers' loops
// swing around the target.
bool BoardMotion::ScaleToward(BlockController* block, float target) {
    engine::Node* n = block->node();
    float s = n->localScale().x;
    if (std::fabs(target - s) <= 0.001f) return false;
    s = target > s ? std::min(target, s + scaleSpeed) : std::max(target, s - scaleSpeed);
    n->setLocalScale({s, s, 1});
    return true;
}

// Waits for all absorbs, not just those into this block. Growing to 1.25 and shrinking back each
// take about six frames.
engine::Routine BoardMotion::Pulse(BlockController* block, int combo) {
    while (movingCount > 0) co_await engine::NextFrame{};
    board.PlayMergeSound(combo);
    board.Vibrate();
    ++scaleCount;
    block->RunAnimationItem();
    block->SetSpriteAndTrail();
    block->SetMaterial(board.GlowMaterial());
    while (ScaleToward(block, MergeScale)) co_await engine::NextFrame{};
    while (ScaleToward(block, 1)) co_await engine::NextFrame{};
    block->node()->setLocalScale(engine::Vec3::One());
    block->ResetMaterial();
    --scaleCount;
}

// The glow material is shared, so one routine drives it: a glow asked for while another runs
// turns it back to rising instead of fighting it.
void BoardMotion::GlowBlock() {
    // Set before the routine starts: with the level at 0, a false flag would end Glow's loop at
    // once.
    glowRising = true;
    if (glowCount == 0) host->StartRoutine(Glow());
}

engine::Routine BoardMotion::Glow() {
    ++glowCount;
    engine::MaterialPtr mat = board.GlowMaterial();
    const char* key = "_AlphaThreshold";
    while (glowRising || mat->GetFloat(key) > 0) {
        float level = mat->GetFloat(key);
        // At the peak the same pass turns downward, so 1.2 is followed by 1.0.
        if (glowRising && level >= MaxGlowAlpha) glowRising = false;
        level =
            glowRising ? std::min(MaxGlowAlpha, level + matAlphaSpeed) : std::max(0.f, level - matAlphaSpeed);
        mat->SetFloat(key, level);
        co_await engine::NextFrame{};
    }
    mat->SetFloat(key, 0);
    --glowCount;
}

void BoardMotion::DissolveBlock(std::function<void()> action) {
    host->StartRoutine(Dissolve(std::move(action)));
}

engine::Routine BoardMotion::Dissolve(std::function<void()> action) {
    ++dissolveCount;
    engine::MaterialPtr mat = board.DissolveMaterial();
    const char* key = "_Level";
    while (1 - mat->GetFloat(key) > 0.001f) {
        mat->SetFloat(key, std::min(1.f, mat->GetFloat(key) + dissolveSpeed));
        co_await engine::NextFrame{};
    }
    // The material is shared, so its level goes back to 0 for the next dissolve, which would
    // otherwise find it at 1 and skip the loop.
    mat->SetFloat(key, 0);
    if (action) action();
    --dissolveCount;
}

}  // namespace Vexbrook
