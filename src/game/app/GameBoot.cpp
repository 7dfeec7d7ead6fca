/*
 * Puts the automation commands and the embedded score server in place before the playing scene is
 * registered and loaded by name, so code that runs during the load already finds them there.
 */
#include "game/app/GameBoot.h"

#include "engine/core/Engine.h"
#include "game/data/AFTrackingAutomation.h"
#include "game/data/DataAutomation.h"
#include "game/gameplay/PlayingScene.h"
#include "game/popup/PopupAutomation.h"
#include "game/tournament/EmbeddedScoreServer.h"
#include "services/device/StandInAutomation.h"

namespace Vexbrook {

void Boot(engine::Engine& engine) {
    RegisterDataAutomation();
    RegisterAnalyticsAutomation();
    services::RegisterServiceAutomation();
    RegisterPopupAutomation();
    EmbeddedScoreServer::Install();
    RegisterPlayingScene(engine);
    engine.scenes().LoadSceneNow("PlayingScene");
}

}  // namespace Vexbrook
