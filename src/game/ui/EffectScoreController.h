#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vec.h"

namespace engine {
class Text;
}

namespace Vexbrook {

// The "+score" text that floats up from a merge and fades out.
class EffectScoreController : public engine::Component {
public:
    static constexpr int MoveFrames = 40;
    static constexpr int FadeFrames = 20;
    static constexpr float FadeStep = 0.05f;

    void Awake() override;
    void SetUp(engine::Node* canvas, int score);

private:
    engine::Routine Float(engine::Vec3 target);

    engine::Node* rect = nullptr;
    engine::Text* txtScore = nullptr;
};

}  // namespace Vexbrook
