/*
 * Runs the portal as a chain of routines on the game manager: SetUp hangs the blocks under holder
 * nodes, Open grows the glow, Swallow draws the blocks in one by one, and Close shrinks the glow
 * and calls Finish. blocks holds the current run's blocks and is emptied at the end, while
 * listBlockItems is kept for the next run. Finish resets glow, holders and blocks before the node
 * goes back to the pool.
 */
#include "game/effects/EffectPortalGlowController.h"

#include <fmt/format.h>
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "game/effects/EffectFlightPath.h"
#include "game/effects/EffectSupport.h"
#include "game/gameplay/BlockController.h"
#include "game/gameplay/BoardManager.h"
#include "game/gameplay/GameManager.h"

namespace Vexbrook {
namespace {
void ScaleToward(engine::Node* n, float target, float step) {
    n->setLocalScale(EffectSupport::Uniform(EffectSupport::MoveTowards(n->localScale().x, target, step)));
}
}  // namespace

void EffectPortalGlowController::Awake() {
    portalGlow = engine::FindDescendant(node(), "PortalGlow");
}

void EffectPortalGlowController::SetUp(const std::vector<BlockController*>& listBlocks) {
    GameManager* g = EffectSupport::Game();
    if (!g || !g->BoardManager()) return EffectSupport::ReturnToPool(node());
    // Raised before anything plays, so the board counts this blast from the start; the blast that
    // Finish spawns lowers it again.
    g->BoardManager()->BlastIncrement();
    blocks = listBlocks;
    while (listBlockItems.size() < blocks.size())
        listBlockItems.push_back(node()->CreateChild(fmt::format("BlockItem{}", listBlockItems.size())));
    for (size_t i = 0; i < blocks.size(); ++i) blocks[i]->node()->SetParent(listBlockItems[i], true);
    g->StartRoutine(Open());
}

engine::Routine EffectPortalGlowController::Open() {
    GameManager* g = EffectSupport::Game();
    g->PlaySound("open-portal");
    if (portalGlow) {
        portalGlow->setLocalScale({});
        for (int f = 0; f < ScaleFrameNumbers; ++f) {
            ScaleToward(portalGlow, 1, scaleSpeed);
            co_await engine::NextFrame{};
        }
    }
    if (blocks.empty())
        g->StartRoutine(Close());
    else
        g->StartRoutine(Swallow(0));
}

engine::Routine EffectPortalGlowController::Swallow(size_t i) {
    GameManager* g = EffectSupport::Game();
    BlockController* block = blocks[i];
    block->ChangeToHigherSorting();
    co_await EffectFlightPath::MoveLocalTo(block->node(), StartPosition, BlockMoveSpeed);
    block->RunAnimationItem();
    // The next block sets off while this one still spins in.
    if (i + 1 < blocks.size()) g->StartRoutine(Swallow(i + 1));
    engine::Node* holder = listBlockItems[i];
    // Ten frames of spinning alone, then fifty that also shrink by 0.02 each, from 1 to 0.
    co_await Spin(holder, SpinFrameNumbers, 0);
    co_await Spin(holder, BlockScaleFrameNumbers, blockScaleSpeed);
    // Every block takes the same 60 frames here and later ones start later, so the last to start
    // is also the last to finish, and the portal can close.
    if (i + 1 == blocks.size()) co_await Close();
}

engine::Routine EffectPortalGlowController::Spin(engine::Node* holder, int frames, float shrink) {
    for (int f = 0; f < frames; ++f) {
        // At 10 a frame a holder turns 600 in its 60 frames, so the target of 2000 is not reached
        // and the spin keeps its pace.
        holder->setLocalRotation(
            EffectSupport::MoveTowards(holder->localRotation(), RotateTarget, RotateSpeed));
        if (shrink > 0) ScaleToward(holder, 0, shrink);
        co_await engine::NextFrame{};
    }
}

engine::Routine EffectPortalGlowController::Close() {
    EffectSupport::Game()->PlaySound("close-portal");
    if (portalGlow) {
        for (int f = 0; f < CloseFrameNumbers; ++f) {
            // Twice the opening speed: 2/30 a frame takes the glow from 1 to 0 in the 15 frames.
            ScaleToward(portalGlow, 0, 2 * scaleSpeed);
            co_await engine::NextFrame{};
        }
    }
    Finish();
}

void EffectPortalGlowController::Finish() {
    GameManager* g = EffectSupport::Game();
    engine::Vec3 at = node()->position();
    if (portalGlow) portalGlow->setLocalScale(engine::Vec3::One());
    for (engine::Node* holder : listBlockItems) {
        holder->setLocalScale(engine::Vec3::One());
        holder->setLocalRotation(0);
    }
    for (BlockController* block : blocks) {
        block->node()->setLocalScale(engine::Vec3::One());
        block->ReturnToDefaultSorting();
        block->ResetItem();
        g->BoardManager()->ReturnToPool(block);
    }
    blocks.clear();
    EffectSupport::ReturnToPool(node());
    g->SpawnEffectBlast(at);
    g->SpawnEffectMultiCoins(at);
}

BRICKMOOR_REGISTER_COMPONENT(EffectPortalGlowController);

}  // namespace Vexbrook
