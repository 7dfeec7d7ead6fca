#include "game/popup/PopupDailyReward.h"

#include <algorithm>
#include "engine/assets/Templates.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "game/data/Const.h"
#include "game/data/DataManager.h"
#include "game/data/GameDate.h"
#include "game/popup/DailyRewardItem.h"
#include "game/popup/PopupManager.h"
#include "game/popup/PopupRegistry.h"
#include "game/ui/TransformUtils.h"

namespace Vexbrook {

PopupDailyReward::PopupDailyReward(PopupManager* popupMng)
    : BasePopup(popupMng, PopupKey::DAILY_REWARD, "Popup/PopupDailyReward") {
    // On while it is built, so that each item finds its parts as it is made.
    popup->SetActive(true);
    engine::Node* content = KeshCore::TransformUtils::GetTransformRecursive(popup, "Content");
    if (content)
        BuildCalendar(content);
    else
        engine::Log::Error("daily reward: no \"Content\" in the popup; the calendar is empty");
    popup->SetActive(false);
}

void PopupDailyReward::BuildCalendar(engine::Node* content) {
    const auto tree = engine::Templates::Load(ITEM_PATH);
    if (!tree) return;
    const int n = int(Const::ListDailyRewards.size());
    // Rows of three centred on the content: the first row one item height up, a short last row
    // centred under the others.
    float w = 0, h = 0, x = 0, y = 0;
    for (int i = 0; i < n; ++i) {
        engine::Node* view = engine::Templates::Instantiate(*tree, content);
        auto* item = view ? view->GetComponent<DailyRewardItem>() : nullptr;
        if (!item) {
            engine::Log::Errorf("daily reward: \"{}\" made no DailyRewardItem; the calendar stops at day {}",
                                ITEM_PATH, i);
            return;
        }
        if (i == 0) {
            w = view->rectSize().x;
            h = view->rectSize().y;
            y = h * float((n - 1) / CollumnNumber + 2) / 2;
        }
        if (i % CollumnNumber == 0) {
            y -= h;
            x = w * float(1 - std::min(n - i, CollumnNumber)) / 2;
        }
        view->setAnchoredPosition({x, y});
        x += w;
        item->OnFill(i);
        dailyRewardItems.push_back(item);
    }
}

void PopupDailyReward::OnStart() {
    for (size_t i = 0; i < dailyRewardItems.size(); ++i) dailyRewardItems[i]->CheckCanGetReward(int(i) + 1);
    BasePopup::OnStart();
}

void PopupDailyReward::OnClose() {
    popupMng->Open(PopupKey::HOME);
    BasePopup::OnClose();
}

bool PopupDailyReward::IsRewardWaiting() {
    const DataManager& data = DataManager::Instance();
    // After day 7 the week starts again only at the next launch: until then nothing waits.
    return data.Day() <= int(Const::ListDailyRewards.size()) &&
           GameDate::Compare(data.NextRewardDate(), GameDate::Today()) == 0;
}

BRICKMOOR_REGISTER_POPUP(Gameplay, DAILY_REWARD, PopupDailyReward);

}  // namespace Vexbrook
