#pragma once

namespace engine {
class Engine;
}

namespace Vexbrook {

// Registers "TournamentScene" (the lobby, built from its template) and the driver's lobby
// additions: the "lobby" field of `dump` and `scroll NAME ROW`.
void RegisterTournamentScene(engine::Engine& engine);

}  // namespace Vexbrook
