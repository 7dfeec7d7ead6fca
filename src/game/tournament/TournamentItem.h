#pragma once
#include "engine/core/Component.h"
#include "game/core/AllRankData.h"

namespace engine {
class Text;
}

namespace Vexbrook {

// A row of the lobby's ranking: rank, name and total of one player, and the prize that rank
// would win.
class TournamentItem : public engine::Component {
public:
    void Awake() override;
    // position is 1-based. A record without a server id shows no player, only the prize.
    void OnFill(int position, const AllRankData::RankData& data);

private:
    engine::Text* txtPosition = nullptr;
    engine::Text* txtName = nullptr;
    engine::Text* txtScore = nullptr;
    engine::Text* txtCoin = nullptr;
    engine::Text* txtTrophy = nullptr;
};

}  // namespace Vexbrook
