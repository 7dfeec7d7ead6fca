#pragma once
#include <functional>
#include <memory>
#include "game/core/PopupKey.h"

namespace Vexbrook {

class BasePopup;
class PopupManager;

// Which scene's manager makes a popup: the shop has a class for each.
enum class PopupScene { Gameplay, Tournament };

// The popup classes that exist, by scene and key. Each popup's source registers itself, so a
// manager makes exactly the popups that are built, in its own fixed order.
class PopupRegistry {
public:
    using Factory = std::function<std::unique_ptr<BasePopup>(PopupManager*)>;
    static bool Register(PopupScene scene, PopupKey key, Factory factory);
    // nullptr when no popup class is registered for the key in that scene.
    static const Factory* Find(PopupScene scene, PopupKey key);
};

}  // namespace Vexbrook

// In the popup's .cpp: BRICKMOOR_REGISTER_POPUP(Gameplay, HOME, PopupHome); the class is made
// with the manager as its only argument.
#define BRICKMOOR_REGISTER_POPUP(SCENE, KEY, CLASS)                                             \
    static const bool brickmoor_popup_registered_##CLASS = ::Vexbrook::PopupRegistry::Register( \
        ::Vexbrook::PopupScene::SCENE, ::Vexbrook::PopupKey::KEY,                               \
        [](::Vexbrook::PopupManager* m) -> std::unique_ptr<::Vexbrook::BasePopup> {             \
            return std::make_unique<CLASS>(m);                                                  \
        })
