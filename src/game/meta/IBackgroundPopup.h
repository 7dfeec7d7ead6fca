#pragma once
#include <functional>
#include "game/core/Registered.h"

namespace Vexbrook {

// The background popup of the scene being played, as the cosmetics see it: its cells exist even
// while it is closed. The popup folder (a floor higher) registers how it is found.
class IBackgroundPopup {
public:
    virtual ~IBackgroundPopup() = default;

    // Uncovers the background's cell.
    virtual void updateUnlockBg(int index) = 0;
    // Puts the background on the scene and in the player data.
    virtual void OnChangeBackground(int index) = 0;
    // A change of background is still fading in.
    virtual bool Fading() const = 0;

    using Finder = std::function<IBackgroundPopup*()>;
    static bool SetFinder(Finder finder) { return Registered<Finder>::Set(std::move(finder)); }
    // Null when the scene has none (or no finder was registered).
    static IBackgroundPopup* Find() {
        const Finder& finder = Registered<Finder>::Get();
        return finder ? finder() : nullptr;
    }
};

}  // namespace Vexbrook
