#include "game/app/GameBoot.h"

#include "engine/assets/Templates.h"
#include "engine/core/Engine.h"

namespace Vexbrook {

void Boot(engine::Engine& engine) {
    // Until the loading scene exists the game opens on a small title scene.
    engine.scenes().Register("TitleScene", [](engine::Scene& scene) {
        engine::Templates::Instantiate("Scenes/TitleScene", scene.root());
    });
    engine.scenes().LoadSceneNow("TitleScene");
}

}  // namespace Vexbrook
