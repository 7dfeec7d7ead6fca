#pragma once
#include <memory>
#include <string>
#include <vector>
#include "game/sim/BoardView.h"

namespace Vexbrook {

// How a bot picks the column of its next shot. It sees only what a player sees; the random draws
// come from the game's own generator, so a run repeats from its seed.
class Policy {
public:
    virtual ~Policy() = default;
    // A column the hand can be shot into; called only while there is one.
    virtual int Choose(const BoardView& view) = 0;

    // "random", "greedy" or "cautious"; nullptr for any other name.
    static std::unique_ptr<Policy> Make(const std::string& name);
    static const std::vector<std::string>& Names();

protected:
    // The columns the hand can be shot into, left to right.
    static std::vector<int> Choices(const BoardView& view);
    // Uniform among the choices.
    static int Pick(const std::vector<int>& choices);
};

}  // namespace Vexbrook
