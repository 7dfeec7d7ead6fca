#pragma once

namespace engine {
class Engine;
}

namespace Vexbrook {

// Registers "PlayingScene" (built from its template, with the game manager on it) and the
// driver's gameplay commands and dump fields.
void RegisterPlayingScene(engine::Engine& engine);

}  // namespace Vexbrook
