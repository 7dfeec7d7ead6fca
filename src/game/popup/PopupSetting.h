#pragma once
#include <functional>
#include <string>
#include "game/popup/BasePopup.h"

namespace engine {
class Image;
}

namespace Vexbrook {

class GameManager;

// Settings: the sound and music switches (their icons show the stored choice), sharing the game,
// the rating form, and the way back home.
class PopupSetting final : public BasePopup {
public:
    explicit PopupSetting(PopupManager* popupMng);
    std::string GetPopupPath() const override { return "Popup/PopupSetting"; }

    void OnClose() override;
    void OnHome();
    void OnTurnSound();
    void OnTurnMusic();
    void OnShare();
    void OnOpenPopupRate();

private:
    engine::Image* BindSwitch(const char* name, std::function<void()> action);
    void RefreshIcons();

    GameManager* gameMng;
    engine::Image* imgSound = nullptr;
    engine::Image* imgMusic = nullptr;
};

}  // namespace Vexbrook
