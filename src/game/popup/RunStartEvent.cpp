/*
 * Records the start of a run on the game manager and sends the matching tracking event.
 */
#include "game/popup/RunStartEvent.h"

#include "engine/core/Engine.h"
#include "game/data/AFTrackingEvents.h"
#include "game/data/DataManager.h"
#include "game/gameplay/GameManager.h"

namespace Vexbrook {

void RunStartEvent::Send(GameManager& gameMng, const std::string& way) {
    gameMng.m_timer = float(engine::Engine::Current().time().time);
    gameMng.LevelWay = way;
    // Read once, so the count and the event use the same block.
    const int highest = gameMng.HighestBlockId();
    // Must come before GetLevelCount, so the event includes this run.
    gameMng.SetLevelCount(highest);
    AFTrackingEvents::LevelStart(DataManager::Instance().GameMode(), highest, gameMng.LevelWay,
                                 gameMng.GetLevelCount(highest));
}

}  // namespace Vexbrook
