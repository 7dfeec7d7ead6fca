/*
 * Implements the gameplay effects interface for tests by appending combos, scores and item start
 * positions to public vectors and dropping the other requests. Each vector keeps call order, but
 * nothing relates the order of one to another.
 */
#pragma once
#include <vector>
#include "game/gameplay/IGameplayEffects.h"

namespace testing_support {

// Records what the gameplay asked to show; plays nothing.
class FakeEffects : public Vexbrook::IGameplayEffects {
public:
    std::vector<Vexbrook::Combo> combos;
    std::vector<int> scores;
    void SpawnEffectMultiCoins(engine::Vec3) override {}
    void SpawnEffectScore(engine::Vec3, int score) override { scores.push_back(score); }
    // Where each collected item's flight started, by kind.
    std::vector<engine::Vec3> coins, keys, piggyCoins;
    void SpawnEffectCoin(engine::Vec3 at) override { coins.push_back(at); }
    void SpawnEffectKey(engine::Vec3 at) override { keys.push_back(at); }
    void SpawnEffectPiggyCoin(engine::Vec3 at) override { piggyCoins.push_back(at); }
    void SpawnEffectPortalGlow(engine::Vec3, const std::vector<Vexbrook::BlockController*>&) override {}
    void SpawnEffectBlast(engine::Vec3) override {}
    // The callback is dropped without being run, here and for a broken block, so work that hangs
    // on it does not happen under this fake.
    void SpawnEffectHammer(Vexbrook::BlockController*, std::function<void()>) override {}
    void SpawnEffectBlockBroken(Vexbrook::BlockController*, std::function<void()>) override {}
    void SpawnEffectSmoke(engine::Vec3) override {}
    void ShowEffectCombo(Vexbrook::Combo combo) override { combos.push_back(combo); }
    bool AnyRunning() const override { return false; }
};

}  // namespace testing_support
