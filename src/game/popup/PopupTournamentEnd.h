#pragma once
#include <string>
#include "game/popup/BasePopup.h"

namespace engine {
class Text;
}

namespace Vexbrook {

class GameManager;

// A tournament game's time is up: its score, and the way back to the lobby. The game manager has
// already handed the score to the tournament's recording when it opens this.
class PopupTournamentEnd final : public BasePopup {
public:
    explicit PopupTournamentEnd(PopupManager* popupMng);
    std::string GetPopupPath() const override { return "Popup/PopupTournamentEnd"; }

    void OnStart() override;
    void OnReturnTournamentScene();

private:
    GameManager* gameMng;
    engine::Text* txtScore = nullptr;
};

}  // namespace Vexbrook
