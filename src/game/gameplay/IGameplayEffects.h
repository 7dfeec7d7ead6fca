#pragma once
#include <functional>
#include <vector>
#include "engine/math/Vec.h"
#include "game/core/GameEnums.h"

namespace Vexbrook {

class BlockController;

// The gameplay's visual effects, spawned from pools by whoever implements this. The game manager
// forwards its SpawnEffect… operations here; without an implementation it does the least that
// keeps the rules whole (blocks of a blast and a hammer still leave the board, coin counters
// still count).
class IGameplayEffects {
public:
    virtual ~IGameplayEffects() = default;
    virtual void SpawnEffectMultiCoins(engine::Vec3 pos) = 0;
    virtual void SpawnEffectScore(engine::Vec3 pos, int score) = 0;
    virtual void SpawnEffectCoin(engine::Vec3 pos) = 0;
    virtual void SpawnEffectKey(engine::Vec3 pos) = 0;
    virtual void SpawnEffectPiggyCoin(engine::Vec3 pos) = 0;
    // Takes the blocks over, raises the board's blast counter at once and lowers it when the
    // blast it ends with is over; the blocks go back to the pool.
    virtual void SpawnEffectPortalGlow(engine::Vec3 pos, const std::vector<BlockController*>& blocks) = 0;
    virtual void SpawnEffectBlast(engine::Vec3 pos) = 0;
    virtual void SpawnEffectHammer(BlockController* block, std::function<void()> action) = 0;
    virtual void SpawnEffectBlockBroken(BlockController* block, std::function<void()> action) = 0;
    virtual void SpawnEffectSmoke(engine::Vec3 blockPos) = 0;
    virtual void ShowEffectCombo(Combo combo) = 0;
    // Some effect is still playing.
    virtual bool AnyRunning() const = 0;
};

}  // namespace Vexbrook
