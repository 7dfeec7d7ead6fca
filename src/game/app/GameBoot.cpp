#include "game/app/GameBoot.h"

#include "engine/core/Engine.h"
#include "game/app/InterimPopups.h"
#include "game/data/AFTrackingAutomation.h"
#include "game/data/DataAutomation.h"
#include "game/gameplay/PlayingScene.h"
#include "game/tournament/EmbeddedScoreServer.h"
#include "services/device/StandInAutomation.h"

namespace Vexbrook {

void Boot(engine::Engine& engine) {
    RegisterDataAutomation();
    RegisterAnalyticsAutomation();
    services::RegisterServiceAutomation();
    EmbeddedScoreServer::Install();
    RegisterPlayingScene(engine);
    // Until the popups exist the playing scene runs with stand-ins for them.
    engine.scenes().onSceneLoaded = [](engine::Scene& scene) {
        if (scene.name() == "PlayingScene")
            scene.root()->CreateChild("InterimPopups")->AddComponent<InterimPopups>();
    };
    engine.scenes().LoadSceneNow("PlayingScene");
}

}  // namespace Vexbrook
