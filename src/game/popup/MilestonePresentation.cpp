/*
 * Runs the claim, "no thanks" and shortcut buttons for a milestone popup that owns this object.
 * The constructor finds the buttons, BindShortcuts wires the four shortcuts, and Start resets the
 * buttons and restarts both animations at each opening. Callbacks that may arrive late test the
 * life token before they touch this object or its popup.
 */
#include "game/popup/MilestonePresentation.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/data/DataManager.h"
#include "game/meta/IAPController.h"
#include "game/popup/BasePopup.h"
#include "game/popup/PopupManager.h"
#include "game/ui/AnimationUIExtension.h"
#include "game/ui/ExtensionMethod.h"
#include "game/ui/PresetCurves.h"
#include "game/ui/TransformUtils.h"

namespace Vexbrook {
namespace {
using KeshCore::ExtensionMethod;
using KeshCore::TransformUtils;

engine::Button* Find(BasePopup& owner, const char* name) {
    auto* button = TransformUtils::GetRecursive<engine::Button>(owner.Popup(), name);
    if (!button) engine::Log::Errorf("{}: no button \"{}\"", PopupKeyName(owner.Key()), name);
    return button;
}
}  // namespace

// Find is given the constructor's parameter: the member of the same name is declared after the
// buttons and is not bound yet. The plain component added to the popup is there to supply the life
// token.
MilestonePresentation::MilestonePresentation(BasePopup& owner)
    : btnClaim(Find(owner, "btnClaimX")),
      btnNoThanks(Find(owner, "btnNoThanks")),
      btnRemoveAds(Find(owner, "btnRemoveAds")),
      btnShop(Find(owner, "btnShop")),
      btnBackground(Find(owner, "btnBackground")),
      btnChangeBlock(Find(owner, "btnChangeBlock")),
      owner(owner),
      life(owner.Popup()->AddComponent<engine::Component>()->hostToken()) {
    if (btnNoThanks) {
        CgNoThanks = btnNoThanks->node()->GetComponent<engine::CanvasGroup>();
        if (!CgNoThanks) CgNoThanks = btnNoThanks->node()->AddComponent<engine::CanvasGroup>();
    }
}

void MilestonePresentation::BindShortcuts(std::function<void()> leavingAction) {
    leaving = std::move(leavingAction);
    ExtensionMethod::SetAction(btnRemoveAds, [this] {
        IAPController::Instance().BuyRemoveAds([this, life = life] {
            if (!life.expired() && btnRemoveAds) btnRemoveAds->setInteractable(false);
        });
    });
    ExtensionMethod::SetAction(btnShop, [this] { LeaveFor(PopupKey::SHOP); });
    ExtensionMethod::SetAction(btnBackground, [this] { LeaveFor(PopupKey::BACKGROUND); });
    ExtensionMethod::SetAction(btnChangeBlock, [this] { LeaveFor(PopupKey::BLOCKS_COLLECTION); });
}

// Old animations are stopped before new ones replace their handles; otherwise a reopened popup
// could have two running on one button.
void MilestonePresentation::Start() {
    SetClaimInteractable(true);
    StopAnimations();
    if (CgNoThanks) {
        // The button itself was enabled above, but its group holds back input until the fade
        // completes.
        CgNoThanks->interactable = false;
        // The last argument is the delay as a multiple of the duration: 2 / 1 = 2 here, and 1 / 1
        // = 1 for the pulse below.
        fadeNoThanks = AnimationUIExtension::DOCrossAlpha(CgNoThanks, PresetCurves::InOutEase, NoThanksFade,
                                                          0, 1, NoThanksDelay / NoThanksFade);
        fadeNoThanks->onComplete([group = CgNoThanks] { group->interactable = true; });
    }
    if (btnClaim) {
        const engine::Vec3 big{ClaimPulseScale, ClaimPulseScale, 1};
        pulseClaim = AnimationUIExtension::DOScale(btnClaim, PresetCurves::InOutElastic, ClaimPulse,
                                                   engine::Vec3::One(), big, ClaimPulseDelay / ClaimPulse);
        pulseClaim->SetLoop(ClaimPulseLoop);
    }
    if (btnRemoveAds) btnRemoveAds->setInteractable(!DataManager::Instance().IsRemovedAds());
}

void MilestonePresentation::StopAnimations() {
    if (fadeNoThanks) fadeNoThanks->Stop();
    if (pulseClaim) pulseClaim->Stop();
    // A pulse stopped midway would leave the button enlarged, so its scale is put back to 1.
    if (btnClaim) btnClaim->node()->setLocalScale(engine::Vec3::One());
}

void MilestonePresentation::SetClaimInteractable(bool interactable) {
    if (btnClaim) btnClaim->setInteractable(interactable);
    if (btnNoThanks) btnNoThanks->setInteractable(interactable);
}

bool MilestonePresentation::Shown() const {
    return owner.Manager()->ShownKey() == owner.Key();
}

// The target is checked before anything changes, so a missing popup leaves this one fully open.
// PopupAfterClose is set before the target opens, and leaving runs before this popup closes.
void MilestonePresentation::LeaveFor(PopupKey target) {
    PopupManager* popupMng = owner.Manager();
    if (!Shown()) return;
    if (!popupMng->HasPopup(target)) {
        engine::Log::Errorf("{}: no {} popup in this build; staying", PopupKeyName(owner.Key()),
                            PopupKeyName(target));
        return;
    }
    popupMng->GetPopup(target)->PopupAfterClose = owner.Key();
    popupMng->Open(target);
    if (leaving) leaving();
    // The qualified call skips the owner's override, which could otherwise send the player
    // somewhere else.
    owner.BasePopup::OnClose();
}

std::function<void()> MilestonePresentation::WhileShown(std::function<void()> action) const {
    return [this, life = life, action = std::move(action)] {
        // The token comes first: Shown reads the owner, which may no longer exist once the token
        // has expired.
        if (life.expired() || !Shown()) {
            engine::Log::Warning("milestone popup: a reward came after the popup had gone; it is dropped");
            return;
        }
        action();
    };
}

}  // namespace Vexbrook
