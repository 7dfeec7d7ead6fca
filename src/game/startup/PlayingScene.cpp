/*
 * Registers the builder of "PlayingScene", which instantiates the template and puts the gameplay
 * effects on the game manager's own node. Without a template or a manager in it, the effects step
 * is skipped.
 */
#include "game/startup/PlayingScene.h"

#include "engine/assets/Templates.h"
#include "engine/core/Engine.h"
#include "game/effects/GameplayEffects.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/GameplayAutomation.h"

namespace Vexbrook {

void RegisterPlayingScene(engine::Engine& engine) {
    engine.scenes().Register("PlayingScene", [](engine::Scene& scene) {
        engine::Node* root = engine::Templates::Instantiate("Scenes/PlayingScene", scene.root());
        if (auto* g = root ? root->GetComponentInChildren<GameManager>(true) : nullptr)
            g->SetEffects(g->node()->AddComponent<GameplayEffects>());
    });
    GameplayAutomation::Register();
}

}  // namespace Vexbrook
