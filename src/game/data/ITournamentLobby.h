#pragma once
#include <optional>
#include "game/core/AllRankData.h"

namespace engine {
class Component;
}

namespace Vexbrook {

// The tournament lobby as the player data sees it. The lobby registers itself with
// DataManager::SetTournamentLobby while its scene is loaded (and clears it when it goes), so the
// total of a third round can refresh its ranking.
class ITournamentLobby {
public:
    virtual ~ITournamentLobby() = default;
    // Hosts the ranking request, so no answer comes after the lobby has gone.
    virtual engine::Component* LobbyHost() = 0;
    // Shows a ranking; none when the server did not answer.
    virtual void FillAllData(std::optional<AllRankData> allData) = 0;
};

}  // namespace Vexbrook
