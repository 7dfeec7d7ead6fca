#pragma once
#include <functional>
#include "engine/math/Vec.h"
#include "engine/render/Material.h"
#include "engine/routine/Routine.h"
#include "game/core/Point.h"

namespace engine {
class Component;
}

namespace Vexbrook {

class BlockController;
class BoardManager;

// The board's frame-counted motions: flights up a column, absorbs into a merge partner, the
// merged block's pulse, the shared glow and dissolve. Each counts itself while it runs, so the
// chain can wait until nothing moves. Routines run on the game manager and die with it.
class BoardMotion {
public:
    static constexpr float DropSpeed = 0.34f;
    static constexpr int AbsorbFrameNumber = 6;
    static constexpr int ScaleFrameNumber = 6;
    static constexpr float MergeScale = 1.25f;
    static constexpr float AbsorbScaleDelta = 0.15f;
    static constexpr float MaxGlowAlpha = 1.2f;
    static constexpr int DissolveFrameNumber = 30;
    static constexpr float scaleSpeed = (MergeScale - 1) / ScaleFrameNumber;
    static constexpr float absorbScaleSpeed = AbsorbScaleDelta / AbsorbFrameNumber;
    static constexpr float matAlphaSpeed = MaxGlowAlpha / ScaleFrameNumber;
    static constexpr float dissolveSpeed = 1.f / DissolveFrameNumber;

    BoardMotion(engine::Component* host, BoardManager& board);

    // Writes the block into the cell at once and flies it there; then runs `then`.
    void DropBlockToTarget(BlockController* block, Point cell, std::function<void()> then);
    // Moves the block into the centre cell's anchor and returns it to the pool on arrival.
    void AbsorbBlock(BlockController* block, Point centre, bool horizontal);
    void ScaleBlock(BlockController* block, int combo);
    void GlowBlock();
    void DissolveBlock(std::function<void()> action);

    int movingCount = 0;
    int scaleCount = 0;
    int dropCount = 0;
    int glowCount = 0;
    int dissolveCount = 0;
    bool glowRising = false;

private:
    engine::Routine Flight(BlockController* block, Point cell, std::function<void()> then);
    engine::Routine Absorb(BlockController* block, engine::Vec3 target, bool horizontal);
    engine::Routine Pulse(BlockController* block, int combo);
    engine::Routine Glow();
    engine::Routine Dissolve(std::function<void()> action);
    static bool ScaleToward(BlockController* block, float target);

    engine::Component* host;
    BoardManager& board;
};

}  // namespace Vexbrook
