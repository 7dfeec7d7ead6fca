#pragma once
#include <string>
#include "engine/core/Component.h"
#include "game/popup/BasePopup.h"

namespace engine {
class Animator;
class Button;
class Text;
}  // namespace engine

namespace Vexbrook {

class GameManager;

// The board has overflowed and a life is left: revive for coins or a video, or decline and see
// the run's result.
class PopupRevive final : public BasePopup {
public:
    explicit PopupRevive(PopupManager* popupMng);
    std::string GetPopupPath() const override { return "Popup/PopupRevive"; }

    void OnStart() override;
    void OnReviveByWatchAds();
    void OnReviveByCoin();
    // Declines: the result popup follows without the backdrop fading.
    void OnClose() override;

private:
    void OnRevive();

    GameManager* gameMng;
    engine::Text* txtScore = nullptr;
    engine::Text* txtBestScore = nullptr;
    engine::Animator* btnBuyAnim = nullptr;
    engine::Text* txtPrice = nullptr;
    // A video's reward may come after the scene has gone.
    engine::HostToken life;
};

}  // namespace Vexbrook
