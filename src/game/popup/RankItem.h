#pragma once
#include "engine/core/Component.h"
#include "game/core/AllRankData.h"
#include "game/core/GameEnums.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace Vexbrook {

// A row of the leaderboard, and the player's own line under it: rank (the cup for the first),
// name and best score of the mode shown.
class RankItem : public engine::Component {
public:
    // The first place shows the cup instead of its number.
    void FillTextPosition(int position);
    void FillDefaultTextPosition();
    void FillTextPositionAndScore(int position, const AllRankData::RankData& data, GameMode mode);
    void OnFill(int position, const AllRankData::RankData& data, GameMode mode);

private:
    // The parts are looked up on first use: the player's own line may be filled before it has
    // ever been shown.
    void FindParts();

    bool found = false;
    engine::Node* icCup = nullptr;
    engine::Text* txtPosition = nullptr;
    engine::Text* txtName = nullptr;
    engine::Text* txtScore = nullptr;
};

}  // namespace Vexbrook
