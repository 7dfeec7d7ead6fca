#pragma once

namespace Vexbrook {

// A counter that coin flights land on: it shakes its icon and counts up to the balance.
class ICoinEffect {
public:
    virtual ~ICoinEffect() = default;
    virtual void PlayEffectCoin() = 0;
    virtual void StartAddCoinCount() = 0;
};

}  // namespace Vexbrook
