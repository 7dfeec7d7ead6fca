#pragma once
#include <functional>
#include <string>
#include "engine/core/Component.h"
#include "game/core/GameEnums.h"
#include "game/popup/BasePopup.h"

namespace engine {
class Animator;
class Button;
class Node;
class Text;
struct RectTransform;
}  // namespace engine

namespace Vexbrook {

class GameManager;

// The main menu: the play buttons (which resume a saved run through the notice popup), the
// tournament, every side screen, the free-coin video, ad removal and the treasure with its key
// bar. Shown over a run in progress it also offers to close and go back to that run.
class PopupHome final : public BasePopup {
public:
    static constexpr const char* FORMAT_TEXT_KEY = "{0}/{1}";
    static constexpr const char* TOURNAMENT_SCENE = "TournamentScene";

    explicit PopupHome(PopupManager* popupMng);
    std::string GetPopupPath() const override { return "Popup/PopupHome"; }

    void OnStart() override;
    void OnClose() override;

    void OnPlay(GameMode mode);
    void OnPlayTournamentMode();
    // A side screen takes over from home; it comes back here when it closes.
    void OnOpenPopup(PopupKey next);
    void OnWatchAds();
    void OnEarnFreeCoin();
    void OnRemoveAds();
    void OnPurchaseSuccess();
    void OnOpenTreasure();

    // The footer's free-coin countdown: enable while it runs ("btnWatch" waits and the time left
    // shows), false when the video can be watched again.
    void SetWatchAdsEnable(bool enable);
    // The time left, "mm:ss".
    void UpdateCooldown(const std::string& text);

private:
    void BindButtons();
    void FindKeyBar();
    // The marks the screen shows or hides: replay badges, notifications, the free-coin wait.
    void FindMarks();
    void ShowRunInProgress();
    void RefreshTreasure();
    void ShowKeys();
    void ShowNotifications();
    void SetTreasureTrigger(const char* trigger);
    // The saved run of the mode continues behind the notice popup; without one a new run is set up.
    void PlaySavedOrNewRun(GameMode mode);

    GameManager* gameMng;
    engine::Button* btnTreasure = nullptr;
    engine::Animator* treasureAnimator = nullptr;
    engine::RectTransform* barRect = nullptr;
    float fullBarWidth = 0;
    engine::Text* txtKey = nullptr;
    // The "txtReplay" badges of the classic and speed buttons.
    engine::Node* txtReplayClassic = nullptr;
    engine::Node* txtReplaySpeed = nullptr;
    engine::Node* dailyQuestNotif = nullptr;
    engine::Node* dailyRewardNotif = nullptr;
    engine::Button* btnRemoveAds = nullptr;
    engine::Button* btnWatchAds = nullptr;
    engine::Text* tmpCooldown = nullptr;
    // A video's reward may come after the scene has gone.
    engine::HostToken life;
};

}  // namespace Vexbrook
