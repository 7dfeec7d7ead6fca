#pragma once
#include "game/popup/PopupManager.h"

namespace Vexbrook {

// The tournament lobby's popups; they never touch a run's state.
class PopupTournamentManager final : public PopupManager {
public:
    PopupTournamentManager(engine::Component* mono, engine::Node* canvas);

protected:
    void AddPopups() override;
    void BeforeOpenPopup() override {}
    void AfterClosePopup() override {}
};

}  // namespace Vexbrook
