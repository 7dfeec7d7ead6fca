/*
 * Holds a star choice that becomes the stored rating only through OnRate. A tap changes star and
 * redraws, while OnClose reloads star from the store, which drops an unsent choice and leaves the
 * form ready for its next showing.
 */
#include "game/popup/PopupRate.h"

#include <algorithm>
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "game/app/KeshUtil.h"
#include "game/data/AnalyticsEventHelper.h"
#include "game/data/DataManager.h"
#include "game/popup/PopupButtons.h"
#include "game/popup/PopupManager.h"
#include "game/popup/PopupRegistry.h"
#include "game/ui/ExtensionMethod.h"
#include "game/ui/TransformUtils.h"

namespace Vexbrook {
namespace {
using KeshCore::ExtensionMethod;
using KeshCore::TransformUtils;

// The stored rating, kept within the stars the form has.
int StoredStar(size_t starCount) {
    const int stored = DataManager::Instance().RateStar();
    // With five stars, a stored 9 becomes 5 and a negative value 0; a form without stars always
    // gives 0.
    const int clamped = std::clamp(stored, 0, int(starCount));
    if (clamped != stored)
        engine::Log::Warningf("rating: a stored rating of {} stars is shown as {}", stored, clamped);
    return clamped;
}
}  // namespace

PopupRate::PopupRate(PopupManager* popupMng) : BasePopup(popupMng, PopupKey::RATE, "Popup/PopupRate") {
    const auto starButtons = TransformUtils::GetAllRecursive<engine::Button>(popup, "btnStar");
    for (size_t i = 0; i < starButtons.size(); ++i) {
        engine::Button* button = starButtons[i];
        if (!button) continue;
        ExtensionMethod::SetAction(button, [this, i] {
            if (PopupButtons::IsShown(*this)) OnChooseStar(int(i));
        });
        engine::Node* icon = TransformUtils::GetTransformRecursive(button->node(), "icStar");
        if (!icon) engine::Log::Errorf("rating: star button {} has no \"icStar\"", i);
        // A missing icon still takes a slot; otherwise the icons after it would light one star too
        // early.
        listIcStar.push_back(icon);
    }
    if (listIcStar.empty())
        engine::Log::Error("rating: no \"btnStar\" in the template; nothing can be rated");
    btnRate = PopupButtons::Bind(*this, "btnRate", [this] { OnRate(); });
    star = StoredStar(listIcStar.size());
    ShowStars();
}

void PopupRate::ShowStars() {
    // With star at 3, icons 0, 1 and 2 are on and the rest off.
    for (size_t i = 0; i < listIcStar.size(); ++i)
        if (listIcStar[i]) listIcStar[i]->SetActive(int(i) < star);
    // Nothing to send until a star is chosen.
    if (btnRate) btnRate->setInteractable(star > 0);
}

void PopupRate::OnChooseStar(int i) {
    star = i + 1;
    ShowStars();
}

void PopupRate::OnRate() {
    // Must come before OnClose, which reloads star from the store: the checks below would
    // otherwise see the old rating. After sending 4, star is still 4 and the store page opens; 3
    // does not open it.
    DataManager::Instance().SetRateStar(star);
    OnClose();
    if (star > StoreRatingAbove) KeshCore::KeshUtil::RateApp();
    AnalyticsEventHelper::Rate(star);
}

void PopupRate::OnClose() {
    star = StoredStar(listIcStar.size());
    ShowStars();
    // The settings are queued first, so they follow as this popup closes, after sending as well as
    // after cancelling.
    popupMng->Open(PopupKey::SETTING);
    BasePopup::OnClose();
}

BRICKMOOR_REGISTER_POPUP(Gameplay, RATE, PopupRate);

}  // namespace Vexbrook
