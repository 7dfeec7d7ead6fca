#pragma once
#include <string>
#include "engine/math/Vec.h"

namespace engine {
class Animator;
class Node;
}  // namespace engine

namespace Vexbrook {

class GameManager;

// What every gameplay effect does the same way: play its named animation, go back to its pool.
class EffectSupport {
public:
    // false (and a log line) when the animator has no such state; the caller then finishes at
    // once, so a missing clip never leaves the board waiting.
    static bool Play(engine::Animator* anim, const std::string& state);
    static void ReturnToPool(engine::Node* node);
    // The playing scene's game manager: the host of the effects' routines; may be null.
    static GameManager* Game();
    static float MoveTowards(float from, float to, float maxDelta);
    static engine::Vec3 Uniform(float s) { return {s, s, s}; }
};

}  // namespace Vexbrook
