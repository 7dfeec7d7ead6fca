#pragma once
#include <functional>
#include <memory>
#include "engine/core/Component.h"
#include "game/core/PopupKey.h"

namespace engine {
class Button;
class CanvasGroup;
}  // namespace engine

namespace Vexbrook {

class AnimationUICrossAlpha;
class AnimationUIScale;
class BasePopup;

// What the double-block and block-mark popups share: a claim button that pulses, a "no thanks"
// that only fades in (and answers) after a while, so that a hurried tap does not throw the offer
// away, and the shortcuts to the shop, the backgrounds, the block skins and ad removal, whose
// popups bring the player back here when they close.
class MilestonePresentation {
public:
    static constexpr float NoThanksDelay = 2;
    static constexpr float NoThanksFade = 1;
    static constexpr float ClaimPulseDelay = 1;
    static constexpr float ClaimPulse = 1;
    static constexpr float ClaimPulseScale = 1.15f;
    static constexpr int ClaimPulseLoop = 3;

    // Finds "btnClaimX", "btnNoThanks" (with its input group) and the shortcut buttons.
    explicit MilestonePresentation(BasePopup& owner);
    MilestonePresentation(const MilestonePresentation&) = delete;
    MilestonePresentation& operator=(const MilestonePresentation&) = delete;

    // Wires the shortcuts; leaving runs as the popup gives way to one of them.
    void BindShortcuts(std::function<void()> leaving);
    // Each time the popup opens, once it is active.
    void Start();
    void SetClaimInteractable(bool interactable);
    // Opens target with this popup named to follow it, then closes this one without its own
    // closing steps. A target this build lacks leaves the popup where it is.
    void LeaveFor(PopupKey target);
    // action, run only while the scene lives and the popup is the one on screen: a video's
    // reward comes frames later, when the player may have moved on.
    std::function<void()> WhileShown(std::function<void()> action) const;
    bool Shown() const;

    engine::Button* btnClaim = nullptr;
    engine::Button* btnNoThanks = nullptr;
    engine::CanvasGroup* CgNoThanks = nullptr;
    engine::Button* btnRemoveAds = nullptr;
    engine::Button* btnShop = nullptr;
    engine::Button* btnBackground = nullptr;
    engine::Button* btnChangeBlock = nullptr;

private:
    void StopAnimations();

    BasePopup& owner;
    std::function<void()> leaving;
    std::shared_ptr<AnimationUICrossAlpha> fadeNoThanks;
    std::shared_ptr<AnimationUIScale> pulseClaim;
    engine::HostToken life;
};

}  // namespace Vexbrook
