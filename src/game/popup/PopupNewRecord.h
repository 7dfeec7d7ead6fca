#pragma once
#include <string>
#include "game/popup/BasePopup.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace Vexbrook {

class GameManager;

// The run has ended with a new best score: the score, big, under confetti; play again or go home.
class PopupNewRecord final : public BasePopup {
public:
    explicit PopupNewRecord(PopupManager* popupMng);
    std::string GetPopupPath() const override { return "Popup/PopupNewRecord"; }

    void OnStart() override;
    void OnReplay();
    void OnReturnHome();
    // Leaves the empty board with no run in progress; through "btnClose" no popup follows.
    void OnClose() override;
    // The confetti goes with the popup.
    void OnStop() override;

private:
    GameManager* gameMng;
    engine::Text* txtBestScore = nullptr;
    // The scene's confetti, which the game manager shows with a new record.
    engine::Node* effectConfetti = nullptr;
};

}  // namespace Vexbrook
