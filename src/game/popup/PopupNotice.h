#pragma once
#include <functional>
#include <string>
#include "game/popup/BasePopup.h"

namespace Vexbrook {

class GameManager;

// A saved run of the chosen mode is waiting: continue it where it was left, or start again
// through the run set-up.
class PopupNotice final : public BasePopup {
public:
    explicit PopupNotice(PopupManager* popupMng);
    std::string GetPopupPath() const override { return "Popup/PopupNotice"; }

    // Keeps what resumes the saved run and opens the notice.
    void OnOpen(std::function<void()> actionContinue);
    void OnContinue();
    // The saved run is dropped and a fresh one is set up.
    void OnReplay();

private:
    GameManager* gameMng;
    std::function<void()> actionContinue;
};

}  // namespace Vexbrook
