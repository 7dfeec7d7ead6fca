#pragma once
#include <vector>
#include "engine/core/Component.h"
#include "engine/math/Vec.h"

namespace Vexbrook {

class ICoinEffect;

// A burst of coins: they scatter around the spawn point, then each flies home to the counter on
// a bent path of its own; the burst goes back to the pool when the last one lands.
class EffectMultiCoinsController : public engine::Component {
public:
    static constexpr int MultiCoinsFrame = 45;
    static constexpr float ScatterSpeed = 0.06f;
    static constexpr double ScatterWait = 0.15;

    void Awake() override;
    // mono hosts the flights; coinEffect (may be null) is told of every coin that lands.
    void SetUp(engine::Vec3 targetPos, engine::Component* mono, ICoinEffect* coinEffect);
    int MovingCount() const { return movingCount; }
    size_t IconCount() const { return listIcCoins.size(); }

private:
    engine::Routine FlyIcon(int i, engine::Vec3 targetPos, ICoinEffect* coinEffect);
    void Land(engine::Node* icon, ICoinEffect* coinEffect);

    std::vector<engine::Node*> listIcCoins;
    int movingCount = 0;
};

}  // namespace Vexbrook
