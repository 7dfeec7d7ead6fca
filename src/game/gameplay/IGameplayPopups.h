#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include "game/core/Registered.h"

namespace engine {
class Component;
class Node;
}  // namespace engine

namespace Vexbrook {

class PopupManager;

// What the game manager, header and footer ask of the playing scene's popups. The popup folder
// answers (it sits a floor higher), so gameplay names no concrete popup.
class IGameplayPopups {
public:
    virtual ~IGameplayPopups() = default;

    // Opens a popup by its key's name, with the one value the caller has (a level count, a block
    // id; 0 when nothing). False, with an error line, when the popup is not part of this build.
    virtual bool OpenByName(const std::string& keyName, int value) = 0;
    virtual void CloseAll() = 0;

    // The footer's countdowns and the header's rank, mirrored on the popups that show them too
    // (whether open or not).
    virtual void ChangePiggyCoinBar() = 0;
    virtual void ChangePiggyTime(int64_t secondsLeft) = 0;
    virtual void ResetPiggyBank() = 0;
    virtual void SetWatchAdsEnable(bool enable) = 0;
    virtual void ChangeTextCooldown(const std::string& text) = 0;
    virtual void ChangeTextRank(const std::string& text) = 0;

    // The framework's manager behind it, for the callers above gameplay (the simulator, tests).
    virtual Vexbrook::PopupManager* Manager() = 0;

    // The popup folder registers how the playing scene's popups are built on its canvas; without
    // one (a program without popups) Make gives nullptr.
    using Maker =
        std::function<std::unique_ptr<IGameplayPopups>(engine::Component* mono, engine::Node* canvas)>;
    static bool SetMaker(Maker maker) { return Registered<Maker>::Set(std::move(maker)); }
    static std::unique_ptr<IGameplayPopups> Make(engine::Component* mono, engine::Node* canvas) {
        const Maker& maker = Registered<Maker>::Get();
        return maker ? maker(mono, canvas) : nullptr;
    }
};

}  // namespace Vexbrook
