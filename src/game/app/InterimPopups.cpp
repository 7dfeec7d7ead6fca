/*
 * Registers itself as the game manager's popup opener while it lives and answers popup requests by
 * starting runs. The end of a run goes through one pending routine, which a later such request or
 * CloseAll cancels.
 */
#include "game/app/InterimPopups.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "game/gameplay/GameManager.h"

namespace Vexbrook {

void InterimPopups::Awake() {
    if (GameManager* g = GameManager::Instance())
        g->SetPopupOpener(this);
    else
        engine::Log::Error("interim popups: no game manager in the playing scene");
}

void InterimPopups::OnDestroy() {
    if (GameManager* g = GameManager::Instance()) g->SetPopupOpener(nullptr);
}

bool InterimPopups::Open(const std::string& key, int /*value*/) {
    GameManager* g = GameManager::Instance();
    if (!g) return false;
    if (key == "HOME") {
        g->StartRun(GameMode::CLASSIC, 0);
        return true;
    }
    if (key == "REVIVE" || key == "GAME_OVER" || key == "NEW_RECORD") {
        g->ShowToast(key == "NEW_RECORD" ? "New record!" : "Game over");
        // Cancelling first leaves a single countdown: a second request one second after the first
        // moves the start to four seconds after the first.
        StopRoutine(pending);
        pending = StartRoutine(NextRunLater());
        return true;
    }
    return false;
}

void InterimPopups::CloseAll() {
    StopRoutine(pending);
    pending = {};
}

engine::Routine InterimPopups::NextRunLater() {
    co_await engine::WaitSeconds(3);
    // Looked up again, as the manager may have gone during the wait.
    if (GameManager* g = GameManager::Instance()) g->StartRun(GameMode::CLASSIC, 0);
}

BRICKMOOR_REGISTER_COMPONENT(InterimPopups);

}  // namespace Vexbrook
