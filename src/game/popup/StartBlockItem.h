#pragma once
#include <functional>
#include "engine/core/Component.h"
#include "game/data/StartBlockInfo.h"

namespace engine {
class Button;
class Image;
class Node;
}  // namespace engine

namespace Vexbrook {

class GameManager;

// One row of the run set-up's start-block list: the block's picture as a button, a glow while it
// is the chosen row and a tick once it is taken.
class StartBlockItem : public engine::Component {
public:
    void Awake() override;

    // Shows the block of blockInfo; a tap on the picture runs action. The picture's button is
    // then named after the block ("btnBlock1024").
    void OnFill(GameManager* gameMng, const StartBlockInfo& blockInfo, std::function<void()> action);
    // The chosen row.
    void ActiveButton();
    // Another row is chosen: this one fades back.
    void DeactiveButton();
    void ActiveTick();
    // Back to the look of a fresh set-up: nothing chosen, nothing taken.
    void ResetButton();
    const StartBlockInfo& BlockInfo() const { return blockInfo; }

    engine::Button* Button() const { return btn; }
    bool GlowShown() const;
    bool TickShown() const;

private:
    engine::Button* btn = nullptr;
    engine::Image* img = nullptr;
    engine::Node* glow = nullptr;
    engine::Node* tick = nullptr;
    StartBlockInfo blockInfo;
};

}  // namespace Vexbrook
