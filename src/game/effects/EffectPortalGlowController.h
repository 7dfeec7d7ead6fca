#pragma once
#include <vector>
#include "engine/core/Component.h"
#include "engine/math/Vec.h"

namespace Vexbrook {

class BlockController;

// The portal that swallows the blocks of a blast of 256K blocks one after the other, then closes
// and leaves a blast and a burst of coins. The board's blast counter is raised while it plays.
class EffectPortalGlowController : public engine::Component {
public:
    static constexpr engine::Vec3 StartPosition{-1, 0, 0};
    static constexpr float RotateSpeed = 10;
    static constexpr float RotateTarget = 2000;
    static constexpr int ScaleFrameNumbers = 30;
    static constexpr int SpinFrameNumbers = 10;
    static constexpr int BlockScaleFrameNumbers = 50;
    static constexpr int CloseFrameNumbers = 15;
    static constexpr float BlockMoveSpeed = 0.1f;

    void Awake() override;
    void SetUp(const std::vector<BlockController*>& listBlocks);

private:
    engine::Routine Open();
    engine::Routine Swallow(size_t i);
    engine::Routine Spin(engine::Node* holder, int frames, float shrink);
    engine::Routine Close();
    void Finish();

    engine::Node* portalGlow = nullptr;
    std::vector<engine::Node*> listBlockItems;
    std::vector<BlockController*> blocks;
    float scaleSpeed = 1.f / ScaleFrameNumbers;
    float blockScaleSpeed = 0.02f;
};

}  // namespace Vexbrook
