/*
 * Runs one block of the board: its sprite, trail, animations and the item it may carry.
 * SetIdAndSprite and SetItem dress it; ExecuteItem hands out the item's reward and notes it in
 * collected, and RunAnimationItem later spawns the matching effect. Parts looked up in Awake may
 * be null, and the methods that use them check for this, so a block lacking one skips just that
 * part.
 */
#include "game/gameplay/BlockController.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/data/Const.h"
#include "game/data/DataManager.h"
#include "game/data/GameConfig.h"
#include "game/gameplay/BoardManager.h"
#include "game/gameplay/GameManager.h"

namespace Vexbrook {

void BlockController::Awake() {
    animator = node()->GetComponent<engine::Animator>();
    sprrdr = engine::FindChild<engine::SpriteRenderer>(node(), "spr");
    if (sprrdr) {
        defMat = sprrdr->material;
        item = engine::FindChild<engine::SpriteRenderer>(sprrdr->node(), "item");
    }
    trail = engine::FindChild<engine::TrailRenderer>(node(), "Trail");
    if (item) item->node()->SetActive(false);
}

void BlockController::Play(const char* state) {
    if (animator) animator->Play(state);
}

void BlockController::DoubleFocus() {
    Play(hashDoubleFocus);
}
void BlockController::SwapFocus() {
    Play(hashSwapFocus);
}
void BlockController::Impact() {
    Play(hashImpact);
}

void BlockController::ResetAnimator() {
    if (animator) animator->Rebind();
}

void BlockController::SetMaterial(engine::MaterialPtr m) {
    if (sprrdr) sprrdr->material = std::move(m);
}

void BlockController::ResetMaterial() {
    SetMaterial(defMat);
}

void BlockController::SetItem(BlockType value) {
    type = value;
    // The type is stored even when no icon can be shown, so ExecuteItem can still act on it.
    if (type == BlockType::NONE || !item || !gameMng) return;
    item->sprite = gameMng->GetItemSprite(type);
    item->node()->SetActive(true);
}

void BlockController::ResetItem() {
    // Hides the icon only; type keeps its value.
    if (item) item->node()->SetActive(false);
}

void BlockController::EnableTrail() {
    if (!trail) return;
    // Old points go first, or the trail could show a streak from where the block was before.
    trail->Clear();
    trail->emitting = true;
    trail->node()->SetActive(true);
}

void BlockController::ClearTrail() {
    if (!trail) return;
    trail->emitting = false;
    trail->Clear();
}

void BlockController::DisableTrail() {
    Impact();
    ClearTrail();
}

void BlockController::SetIdAndSprite(int value) {
    id = value;
    SetSpriteAndTrail();
    ClearTrail();
}

void BlockController::SetSpriteAndTrail() {
    UpdateSkinRealtime();
    if (!trail) return;
    engine::Color c = Const::ListBlockColor[size_t(id) % Const::ListBlockColor.size()];
    // The colour follows the id, while each end keeps its own alpha and so the trail its fade.
    trail->startColor = {c.r, c.g, c.b, trail->startColor.a};
    trail->endColor = {c.r, c.g, c.b, trail->endColor.a};
}

void BlockController::UpdateSkinRealtime() {
    if (sprrdr && gameMng && gameMng->BoardManager())
        sprrdr->sprite = gameMng->BoardManager()->GetBlockSprite(id);
}

void BlockController::ExecuteItem() {
    BlockType taken = type;
    // Cleared before the reward is given, so a second call gives no second one.
    type = BlockType::NONE;
    ResetItem();
    if (!gameMng || taken == BlockType::NONE) return;
    // The position is noted now because the block may move before the effect starts: the portal,
    // for one, pulls it in before calling RunAnimationItem.
    collected = {taken, item ? item->node()->position() : node()->position(), gameMng};
    switch (taken) {
        case BlockType::COIN:
            gameMng->AddCoin(GameConfig::CoinPerBlock());
            break;
        case BlockType::KEY:
            DataManager::Instance().AddKey();
            break;
        case BlockType::PIGGY_COIN:
            gameMng->AddPiggyCoin();
            break;
        case BlockType::NONE:
            break;
    }
}

void BlockController::RunAnimationItem() {
    CollectedItem c = collected;
    // Emptied before use, so a second call spawns nothing. game is set whenever type is not NONE,
    // because ExecuteItem fills both after its null check.
    collected = {};
    switch (c.type) {
        case BlockType::COIN:
            c.game->SpawnEffectCoin(c.at);
            break;
        case BlockType::KEY:
            c.game->SpawnEffectKey(c.at);
            break;
        case BlockType::PIGGY_COIN:
            c.game->SpawnEffectPiggyCoin(c.at);
            break;
        case BlockType::NONE:
            break;
    }
}

// Works by difference, not from a stored value, so each raise needs one matching return: two
// raises and one return leave the block one bonus too high.
void BlockController::ShiftSorting(int delta) {
    if (sprrdr) sprrdr->setSortingOrder(sprrdr->sortingOrder() + delta);
    if (item) item->setSortingOrder(item->sortingOrder() + delta);
}

void BlockController::ChangeToHigherSorting() {
    ShiftSorting(Const::SwapSortingOrderBonus);
}
void BlockController::ReturnToDefaultSorting() {
    ShiftSorting(-Const::SwapSortingOrderBonus);
}

BRICKMOOR_REGISTER_COMPONENT(BlockController);

}  // namespace Vexbrook
