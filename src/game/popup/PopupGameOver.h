#pragma once
#include <string>
#include "game/popup/BasePopup.h"
#include "game/popup/FreeCoinVideoButton.h"

namespace engine {
class Text;
}

namespace Vexbrook {

class GameManager;

// The run has ended without a new best: its score, the best and the player's rank; play again,
// go home (the close button), or watch a video for free coins.
class PopupGameOver final : public BasePopup {
public:
    explicit PopupGameOver(PopupManager* popupMng);
    std::string GetPopupPath() const override { return "Popup/PopupGameOver"; }

    void OnStart() override;
    void OnReplay();
    // Home.
    void OnClose() override;
    // The footer's free-coin cooldown: enable while it runs, and the button waits.
    void SetWatchAdsEnable(bool enable) { freeCoin.SetWatchAdsEnable(enable); }
    // The header's rank, whenever the header changes its own.
    void ChangeTextRank(const std::string& text);

private:
    // Both ways out leave the run behind: nothing is playing and the next run starts fresh.
    void CloseAndReset();

    GameManager* gameMng;
    engine::Text* txtRank = nullptr;
    engine::Text* txtScore = nullptr;
    engine::Text* txtBestScore = nullptr;
    FreeCoinVideoButton freeCoin;
};

}  // namespace Vexbrook
