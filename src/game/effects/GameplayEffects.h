#pragma once
#include <array>
#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "game/gameplay/IGameplayEffects.h"

namespace Vexbrook {

class BoardManager;
class EffectComboController;
class GameManager;

// The playing scene's gameplay effects: each SpawnEffect… takes its effect from the object pool
// and sets it up; the combo banner is the one effect made once for the scene. Lives on the game
// manager's node.
class GameplayEffects : public engine::Component, public IGameplayEffects {
public:
    static constexpr const char* PathMultiCoins = "Effect/EffectMultiCoins";
    static constexpr const char* PathScore = "Effect/EffectScore";
    static constexpr const char* PathCoin = "Effect/EffectCoin";
    static constexpr const char* PathKey = "Effect/EffectKey";
    static constexpr const char* PathPiggyCoin = "Effect/EffectPiggyCoin";
    static constexpr const char* PathPortalGlow = "Effect/EffectPortalGlow";
    static constexpr const char* PathBlast = "Effect/EffectBlast";
    static constexpr const char* PathHammer = "Effect/EffectHammer";
    static constexpr const char* PathBlockBroken = "Effect/EffectBlockBroken";
    static constexpr const char* PathSmoke = "Effect/EffectSmoke";
    static constexpr const char* PathCombo = "Effect/EffectCombo";
    static constexpr std::array<const char*, 10> PooledPaths{
        PathMultiCoins, PathScore, PathCoin,   PathKey,         PathPiggyCoin,
        PathPortalGlow, PathBlast, PathHammer, PathBlockBroken, PathSmoke};
    static constexpr float SmokeRise = 0.33f;

    void Awake() override;

    void SpawnEffectMultiCoins(engine::Vec3 pos) override;
    void SpawnEffectScore(engine::Vec3 pos, int score) override;
    void SpawnEffectCoin(engine::Vec3 pos) override;
    void SpawnEffectKey(engine::Vec3 pos) override;
    void SpawnEffectPiggyCoin(engine::Vec3 pos) override;
    void SpawnEffectPortalGlow(engine::Vec3 pos, const std::vector<BlockController*>& blocks) override;
    void SpawnEffectBlast(engine::Vec3 pos) override;
    void SpawnEffectHammer(BlockController* block, std::function<void()> action) override;
    void SpawnEffectBlockBroken(BlockController* block, std::function<void()> action) override;
    void SpawnEffectSmoke(engine::Vec3 blockPos) override;
    void ShowEffectCombo(Combo combo) override;
    bool AnyRunning() const override;

    EffectComboController* EffectCombo() const { return effectCombo; }

private:
    // The effect's controller on a fresh instance at pos, or null (logged) when it cannot be made.
    template <class T>
    T* Spawn(const char* path, engine::Vec3 pos);
    engine::Vec3 CoinTarget() const;
    BoardManager* Board() const;
    float ItemScaleSpeed() const;
    // A block taken off the board by an effect that cannot be shown.
    void LeaveBoard(BlockController* block) const;

    GameManager* gameMng = nullptr;
    engine::Node* canvas = nullptr;
    EffectComboController* effectCombo = nullptr;
    std::array<engine::SpritePtr, EnumCount<Combo>> dictComboSprs{};
};

}  // namespace Vexbrook
