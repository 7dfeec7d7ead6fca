#pragma once
#include <array>
#include <vector>

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace Vexbrook {

// The lobby's three games of the current entry ("txtRound1" ... "txtRound3" with their
// "txtScore1" ... "txtScore3") and their total ("txtTotalScore"): a played game shows its score
// in the played colours, one not played shows "--" in the colour of games not played.
class LobbyRounds {
public:
    explicit LobbyRounds(engine::Node* panel);

    // One score a game, -1 for a game not played.
    void Show(const std::vector<int>& scores);
    // Every game in the played colours with "--", and a total of 0.
    void Reset();

private:
    struct Round {
        engine::Text* label = nullptr;
        engine::Text* score = nullptr;
    };
    void Paint(const Round& round, const char* labelColor, const char* scoreColor) const;

    std::array<Round, 3> rounds;
    engine::Text* txtTotalScore = nullptr;
};

}  // namespace Vexbrook
