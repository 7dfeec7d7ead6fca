#pragma once
#include <string>
#include "game/popup/BasePopup.h"
#include "game/popup/FreeCoinVideoButton.h"

namespace Vexbrook {

class GameManager;

// The pause over a run: continue (the close button too), restart, go home, or watch a video for
// free coins.
class PopupPause final : public BasePopup {
public:
    static constexpr const char* TOURNAMENT_SCENE = "TournamentScene";

    explicit PopupPause(PopupManager* popupMng);
    std::string GetPopupPath() const override { return "Popup/PopupPause"; }

    void OnStart() override;
    void OnRestart();
    void OnReturnHome();
    // The footer's free-coin cooldown: enable while it runs, and the button waits.
    void SetWatchAdsEnable(bool enable) { freeCoin.SetWatchAdsEnable(enable); }

private:
    // A tournament game left early still counts, with the score it reached, as one of its games.
    void CountTournamentGame();

    GameManager* gameMng;
    FreeCoinVideoButton freeCoin;
};

}  // namespace Vexbrook
