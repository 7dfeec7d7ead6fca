#include "game/startup/GameBoot.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "game/ads/AdsAutomation.h"
#include "game/data/AFTrackingAutomation.h"
#include "game/data/DataAutomation.h"
#include "game/gameplay/GameManager.h"
#include "game/meta/CosmeticsAutomation.h"
#include "game/popup/DailyAutomation.h"
#include "game/popup/PopupAutomation.h"
#include "game/startup/DesktopControls.h"
#include "game/startup/GameAudioLink.h"
#include "game/startup/LoadingScene.h"
#include "game/startup/PlayingScene.h"
#include "game/tournament/EmbeddedScoreServer.h"
#include "game/tournament/TournamentScene.h"
#include "services/device/StandInAutomation.h"

namespace Vexbrook {

void Boot(engine::Engine& engine) {
    // First: the driver's start-up probe waits for the services the loading scene starts, before
    // their own probes are asked.
    LoadingScene::Register(engine);
    RegisterDataAutomation();
    RegisterAnalyticsAutomation();
    services::RegisterServiceAutomation();
    RegisterPopupAutomation();
    RegisterDailyAutomation();
    RegisterCosmeticsAutomation();
    RegisterAdsAutomation();
    EmbeddedScoreServer::Install();
    RegisterPlayingScene(engine);
    RegisterTournamentScene(engine);
    // The game manager plays its sounds and vibrates through seams; the game's audio takes them.
    engine.scenes().onSceneLoaded = [](engine::Scene& scene) {
        if (GameManager* game = GameManager::Instance();
            game && scene.name() == LoadingScene::NEXT_SCENE_NAME)
            GameAudioLink::Attach(*game);
    };
    // The keyboard and gamepads, in every scene (a window sends their keys; headless, nothing does).
    engine.survivorsRoot()->CreateChild("DesktopControls")->AddComponent<DesktopControls>();
    engine.scenes().LoadSceneNow(LoadingScene::SCENE_NAME);
}

}  // namespace Vexbrook
