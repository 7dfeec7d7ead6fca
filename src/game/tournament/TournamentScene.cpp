/*
 * Ties the tournament lobby to the engine: a builder callback, kept under the lobby's scene name,
 * instantiates the template under the scene's root, and a failure there is logged rather than
 * passed on to the caller.
 */
#include "game/tournament/TournamentScene.h"

#include "engine/assets/Templates.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/tournament/TournamentAutomation.h"
#include "game/tournament/TournamentManager.h"

namespace Vexbrook {

void RegisterTournamentScene(engine::Engine& engine) {
    engine.scenes().Register(TournamentManager::SCENE_NAME, [](engine::Scene& scene) {
        if (!engine::Templates::Instantiate("Scenes/TournamentScene", scene.root()))
            engine::Log::Error("tournament scene: its template did not load; the lobby is empty");
    });
    TournamentAutomation::Register();
}

}  // namespace Vexbrook
