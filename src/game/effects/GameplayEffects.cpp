/*
 * Makes the scene's gameplay effects and covers for those that cannot be made. The pooled ones go
 * through Spawn, which takes a node from the object pool and finds its controller; the caller then
 * sets it up or, where the game depends on the outcome, brings that about directly. The combo
 * banner is made once in Awake, hidden, and shown by ShowEffectCombo. AnyRunning joins both kinds
 * into one answer. Awake fills in gameMng, canvas and effectCombo, so it has to run before an
 * effect is asked for.
 */
#include "game/effects/GameplayEffects.h"

#include <fmt/format.h>
#include "engine/assets/ObjectPool.h"
#include "engine/assets/Templates.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "game/app/SpriteSheet.h"
#include "game/data/Const.h"
#include "game/effects/EffectBlastController.h"
#include "game/effects/EffectBlockBrokenController.h"
#include "game/effects/EffectCoinController.h"
#include "game/effects/EffectComboController.h"
#include "game/effects/EffectHammerController.h"
#include "game/effects/EffectKeyController.h"
#include "game/effects/EffectMultiCoinsController.h"
#include "game/effects/EffectPiggyCoinController.h"
#include "game/effects/EffectPortalGlowController.h"
#include "game/effects/EffectScoreController.h"
#include "game/effects/EffectSmokeController.h"
#include "game/gameplay/BlockController.h"
#include "game/gameplay/BoardManager.h"
#include "game/gameplay/FooterManager.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/HeaderManager.h"

namespace Vexbrook {
namespace {
// Where the combo banner shows, over the upper half of the board.
constexpr engine::Vec3 ComboPosition{0, 1.2f, 0};

engine::ObjectPool& Pool() {
    return engine::Engine::Current().Single<engine::ObjectPool>();
}
}  // namespace

void GameplayEffects::Awake() {
    gameMng = node()->GetComponent<GameManager>();
    if (!gameMng) engine::Log::Error("effects: not on the game manager's node; effects have no host");
    engine::Node* root = node()->root();
    canvas = engine::FindDescendant(root, "Canvas");
    // Each sprite sits at the index of its Combo value, which is how ShowEffectCombo finds it.
    for (size_t i = 0; i < dictComboSprs.size(); ++i)
        dictComboSprs[i] = SpriteSheet::SpriteOr(&SpriteSheet::DictComboSprs, Combo(i),
                                                 fmt::format("{}:combo{}", SpriteSheet::ATLAS_CHEER_TEXT, i));
    engine::Node* combo = engine::Templates::Instantiate(PathCombo, root, ComboPosition);
    effectCombo = combo ? combo->GetComponent<EffectComboController>() : nullptr;
    if (effectCombo)
        effectCombo->Deactive();
    else
        engine::Log::Error("effects: the combo banner cannot be made; combos show no banner");
}

// A node without the wanted controller is given straight back; otherwise it would stay in the
// pool's active count and keep AnyRunning true.
template <class T>
T* GameplayEffects::Spawn(const char* path, engine::Vec3 pos) {
    engine::Node* n = Pool().Spawn(path, pos);
    T* effect = n ? n->GetComponent<T>() : nullptr;
    if (effect) return effect;
    engine::Log::Errorf("effects: \"{}\" cannot be shown", path);
    if (n) Pool().Despawn(n);
    return nullptr;
}

float GameplayEffects::ItemScaleSpeed() const {
    return gameMng ? gameMng->ItemScaleSpeed() : 0.f;
}

BoardManager* GameplayEffects::Board() const {
    return gameMng ? gameMng->BoardManager() : nullptr;
}

void GameplayEffects::LeaveBoard(BlockController* block) const {
    block->ResetItem();
    if (Board()) Board()->ReturnToPool(block);
}

engine::Vec3 GameplayEffects::CoinTarget() const {
    return gameMng && gameMng->HeaderManager() ? gameMng->HeaderManager()->IcCoinPosition() : engine::Vec3{};
}

// Landing coins are reported to the header through the ICoinEffect pointer. With no burst nothing
// would land, so the header is told to start counting directly.
void GameplayEffects::SpawnEffectMultiCoins(engine::Vec3 pos) {
    ICoinEffect* header = gameMng ? gameMng->HeaderManager() : nullptr;
    if (auto* e = Spawn<EffectMultiCoinsController>(PathMultiCoins, pos))
        e->SetUp(CoinTarget(), gameMng, header);
    else if (header)
        header->StartAddCoinCount();
}

void GameplayEffects::SpawnEffectScore(engine::Vec3 pos, int score) {
    if (auto* e = Spawn<EffectScoreController>(PathScore, pos)) e->SetUp(canvas, score);
}

void GameplayEffects::SpawnEffectCoin(engine::Vec3 pos) {
    if (auto* e = Spawn<EffectCoinController>(PathCoin, pos))
        e->SetUp(ItemScaleSpeed(), CoinTarget(), GameManager::EffectCoinFrame);
    else if (gameMng && gameMng->HeaderManager())
        gameMng->HeaderManager()->StartAddCoinCount();
}

void GameplayEffects::SpawnEffectKey(engine::Vec3 pos) {
    if (auto* e = Spawn<EffectKeyController>(PathKey, pos)) e->RunEffect();
}

// Without a footer the target is the spawn point itself, so the coin has no distance to cover and
// its bend is 0.
void GameplayEffects::SpawnEffectPiggyCoin(engine::Vec3 pos) {
    engine::Vec3 target =
        gameMng && gameMng->FooterManager() ? gameMng->FooterManager()->PiggyBankPosition() : pos;
    if (auto* e = Spawn<EffectPiggyCoinController>(PathPiggyCoin, pos))
        e->SetUp(ItemScaleSpeed(), target, GameManager::EffectCoinFrame);
}

void GameplayEffects::SpawnEffectPortalGlow(engine::Vec3 pos, const std::vector<BlockController*>& blocks) {
    if (auto* e = Spawn<EffectPortalGlowController>(PathPortalGlow, pos)) return e->SetUp(blocks);
    // Without the portal the blocks still leave and the coins still count.
    for (BlockController* b : blocks) LeaveBoard(b);
    // Only the coins are spawned, not the blast: the blast's end lowers the counter that the
    // portal's SetUp raises, and SetUp did not run here.
    if (gameMng) gameMng->SpawnEffectMultiCoins(pos);
}

void GameplayEffects::SpawnEffectBlast(engine::Vec3 pos) {
    // The blast's end lowers the board's blast counter; without it the board must not wait.
    if (!Spawn<EffectBlastController>(PathBlast, pos) && Board()) Board()->BlastDecrement();
}

// Without the hammer the block leaves and action runs at once, so whoever waits for it is not held
// up. action is moved only on the path that returns, so it is still whole below.
void GameplayEffects::SpawnEffectHammer(BlockController* block, std::function<void()> action) {
    if (auto* e = Spawn<EffectHammerController>(PathHammer, block->node()->position()))
        return e->SetUp(canvas, block, std::move(action));
    LeaveBoard(block);
    if (action) action();
}

void GameplayEffects::SpawnEffectBlockBroken(BlockController* block, std::function<void()> action) {
    // The remainder keeps the index inside the palette: with ten colours, id 12 takes the colour
    // at 2. BlockController tints its trail by the same rule, so the two match.
    engine::Color color = Const::ListBlockColor[size_t(block->Id()) % Const::ListBlockColor.size()];
    if (auto* e = Spawn<EffectBlockBrokenController>(PathBlockBroken, block->node()->position()))
        return e->SetUp(color, std::move(action));
    if (action) action();
}

void GameplayEffects::SpawnEffectSmoke(engine::Vec3 blockPos) {
    // No action hangs on the smoke, so the result of Spawn is dropped; a failure has been logged
    // there.
    Spawn<EffectSmokeController>(PathSmoke, {blockPos.x, blockPos.y + SmokeRise, 0});
}

void GameplayEffects::ShowEffectCombo(Combo combo) {
    if (effectCombo) effectCombo->SetUp(dictComboSprs[size_t(combo) % dictComboSprs.size()]);
}

bool GameplayEffects::AnyRunning() const {
    for (const char* path : PooledPaths)
        if (Pool().activeCount(path) > 0) return true;
    // The banner does not come from the pool, so its node's active flag is asked instead.
    return effectCombo && effectCombo->node()->activeSelf();
}

BRICKMOOR_REGISTER_COMPONENT(GameplayEffects);

}  // namespace Vexbrook
