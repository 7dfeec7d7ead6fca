#pragma once
#include <string>
#include "engine/core/Component.h"
#include "game/gameplay/IPopupOpener.h"

namespace Vexbrook {

// Stands in for the popups until they exist, so the window is playable with the mouse: the home
// popup starts a classic run at once, and the end of a run (revive offer, game over, new record)
// shows a toast and starts the next run three seconds later. Every other popup is declined.
class InterimPopups : public engine::Component, public IPopupOpener {
public:
    void Awake() override;
    void OnDestroy() override;
    bool Open(const std::string& key, int value) override;
    void CloseAll() override;

private:
    engine::Routine NextRunLater();
    engine::RoutineHandle pending;
};

}  // namespace Vexbrook
