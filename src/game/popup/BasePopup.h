#pragma once
#include <functional>
#include <string>
#include "game/core/PopupKey.h"

namespace engine {
class Button;
class Node;
}  // namespace engine

namespace Vexbrook {

class PopupManager;

// The base of every popup: it instantiates the popup's template under the manager's container,
// wires the close button and gives the manager its hooks for opening and closing. Popups are made
// once per scene and reused, so OnStart refreshes whatever they show.
class BasePopup {
public:
    BasePopup(PopupManager* popupMng, PopupKey key, const std::string& path);
    virtual ~BasePopup() = default;
    BasePopup(const BasePopup&) = delete;
    BasePopup& operator=(const BasePopup&) = delete;

    virtual std::string GetPopupPath() const = 0;
    // The close button runs this; the base asks the manager to close the popup at the head.
    virtual void OnClose();
    // The popup starts to open: the base activates it.
    virtual void OnStart();
    // The opening animation has finished.
    virtual void AfterStart() {}
    // The closing animation has finished: the base deactivates it.
    virtual void OnStop();
    // How the board and the game manager open this popup, with the one value they have (a level
    // count, a block id; 0 when nothing). The base just opens it.
    virtual void OpenWithValue(int value);

    void SetActiveBtnClose(bool enabled) { actionActiveBtnClose(enabled); }

    PopupKey Key() const { return key; }
    engine::Node* Popup() const { return popup; }
    PopupManager* Manager() const { return popupMng; }

    PopupKey PopupAfterClose = PopupKey::NONE;

protected:
    PopupManager* popupMng;
    PopupKey key;
    engine::Node* popup = nullptr;
    engine::Button* btnClose = nullptr;
    std::function<void(bool)> actionActiveBtnClose;
};

}  // namespace Vexbrook
