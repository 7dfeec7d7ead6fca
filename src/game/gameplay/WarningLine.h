#pragma once
#include "engine/render/Sprite.h"

namespace engine {
class Animator;
class Node;
class SpriteRenderer;
}  // namespace engine

namespace Vexbrook {

// The red line over the spawn row: blinking lightly or strongly as the sinking board comes near,
// and solid when a speed run is lost.
class WarningLine {
public:
    enum class Level { None, Light, Strong, Lose };

    // Finds the animator on "Warning" and its sprite "RedLine", and hides it.
    void Build(engine::Node* boardNode);

    void RunAnimWarning(int speed);
    void SetWarningSprite(int speed);
    void StopAnimWarning();
    void ShowLose();
    void Hide();
    Level level() const { return level_; }
    static const char* LevelName(Level level);

private:
    bool Shown() const;

    engine::Node* warning = nullptr;
    engine::Animator* warningAnimator = nullptr;
    engine::SpriteRenderer* lineWarningSpr = nullptr;
    engine::SpritePtr lightLineSpr, strongLineSpr, loseLineSpr;
    Level level_ = Level::None;
};

}  // namespace Vexbrook
