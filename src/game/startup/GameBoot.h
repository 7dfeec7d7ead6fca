#pragma once

namespace engine {
class Engine;
}

namespace Vexbrook {

// Registers the game's scenes and automation commands with a fresh engine context and loads the
// first scene. Runs again on every relaunch (the driver's `restart`).
void Boot(engine::Engine& engine);

}  // namespace Vexbrook
