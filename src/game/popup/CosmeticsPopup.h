#pragma once
#include <functional>
#include <string>
#include "game/core/GameEnums.h"
#include "game/popup/BasePopup.h"

namespace engine {
class Button;
class Component;
class Image;
class Node;
class Text;
}  // namespace engine

namespace Vexbrook {

class GameManager;
class TypingHint;

// What the background and block-skin popups share: the typed hint line, paying a price in coins
// or trophies (or saying why it cannot be paid), the price labels, and going back where the
// player came from.
class CosmeticsPopup : public BasePopup {
public:
    static constexpr const char* TEXT_COLLECT_TROPHY = "* Collect from Tournament Mode.";

    // The popup named to follow opens (once), home otherwise; then this one closes.
    void OnClose() override;

protected:
    // hintName: the node of the hint line, with "txtRequire" (and the optional "icBlockRequired").
    CosmeticsPopup(PopupManager* popupMng, PopupKey key, const std::string& path, const char* hintName);

    static bool CanPay(ConsumePrice price);
    // Pays and says true when the player can. Short of trophies, the hint tells where to win them;
    // short of coins, the shop opens with this popup to come back to.
    bool Pay(ConsumePrice price);
    static void ShowPrice(engine::Text* txtPrice, engine::Image* icon, ConsumePrice price);
    // Red when the player cannot pay it, white otherwise.
    static void ColorPrice(engine::Text* txtPrice, ConsumePrice price);
    // Wires a button of the popup's lists with the button sound; it acts only while the popup
    // is the one on screen.
    void Wire(engine::Button* button, std::function<void()> action);

    GameManager* gameMng;
    TypingHint* hint = nullptr;

private:
    void LeaveForShop();
};

}  // namespace Vexbrook
