#pragma once
#include <string>
#include "game/popup/PopupManager.h"

namespace Vexbrook {

class GameManager;

// The playing scene's popups. While any popup is up over a run the run is paused, and it resumes
// when the last popup of the chain has closed.
class PopupGameplayManager final : public PopupManager {
public:
    PopupGameplayManager(engine::Component* mono, engine::Node* canvas);

    // How the board and the game manager ask for a popup: by its key's name, with the one value
    // they have (a level count, a block id; 0 when nothing). False, with an error line, when the
    // popup is not part of this build.
    bool OpenByName(const std::string& keyName, int value);

protected:
    void AddPopups() override;
    void BeforeOpenPopup() override;
    void AfterClosePopup() override;

private:
    GameManager* gameMng;
};

}  // namespace Vexbrook
