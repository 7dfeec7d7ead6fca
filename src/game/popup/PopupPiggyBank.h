#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include "engine/core/Component.h"
#include "game/meta/StorePriceText.h"
#include "game/popup/BasePopup.h"

namespace engine {
class Button;
class Text;
struct RectTransform;
}  // namespace engine

namespace Vexbrook {

class GameManager;

// The piggy bank: how full it is, from when it can be bought (the "Wall" on its bar), and, while
// its offer counts down in the footer, the time left and the purchase that pays out its coins.
class PopupPiggyBank final : public BasePopup {
public:
    static constexpr const char* FORMAT_TEXT_GUIDE =
        "Collect piggy bank coins to reach {0} coins to purchase";
    // Whole hours (48 and more stay whole), minutes, seconds.
    static constexpr const char* FORMAT_TIME_SPAN = "{0:02}:{1:02}:{2:02}";
    static constexpr const char* DEFAULT_TIME = "00:00:00";

    explicit PopupPiggyBank(PopupManager* popupMng);
    std::string GetPopupPath() const override { return "Popup/PopupPiggyBank"; }

    // The buy button works, and the time left shows, exactly while the offer counts down.
    void OnStart() override;
    void ChangePiggyCoinBar();
    // Shows the offer's time left, while the popup is shown.
    void ChangeTextTime(int64_t secondsLeft);
    void OnBuy();
    void OnPurchaseSuccess();
    // The offer has ended: nothing to buy, no time left.
    void ResetPiggyBank();

private:
    void PlaceWall(engine::Node* piggyCoinBar);

    GameManager* gameMng;
    engine::RectTransform* barRect = nullptr;
    float fullBarWidth = 0;
    engine::Button* btnBuy = nullptr;
    engine::Text* txtPrice = nullptr;
    engine::Text* txtTime = nullptr;
    // A purchase may answer after the scene has gone.
    engine::HostToken life;
    std::optional<StorePriceText> price;
};

}  // namespace Vexbrook
