#pragma once
#include <vector>
#include "engine/core/Component.h"
#include "engine/math/Vec.h"

namespace engine {
class Text;
}

namespace Vexbrook {

// The "+score" text that floats up from a merge and fades out. It starts above the block it
// rose from, clear of the block's numeral (staying under the header), and carries a dark outline (the copies
// "txtScoreOutline" behind "txtScore") so it reads over any block.
class EffectScoreController : public engine::Component {
public:
    static constexpr int MoveFrames = 40;
    static constexpr int FadeFrames = 20;
    static constexpr float FadeStep = 0.05f;
    // Canvas units from the block's centre to where the text starts: above its numeral.
    static constexpr float LiftAboveBlock = 120;
    // The highest the text goes, in the canvas's own units from its middle: below the header, so
    // that it never runs over the score it adds to.
    static constexpr float TopLimit = 1920 / 2 - 330;

    void Awake() override;
    void SetUp(engine::Node* canvas, int score);

private:
    engine::Routine Float(engine::Vec3 target);

    engine::Node* rect = nullptr;
    engine::Text* txtScore = nullptr;
    // txtScore and its outline, faded together.
    std::vector<engine::Text*> texts;
};

}  // namespace Vexbrook
