#pragma once
#include <string>
#include <vector>
#include "game/popup/BasePopup.h"

namespace engine {
class Node;
}

namespace Vexbrook {

class DailyRewardItem;

// The seven-day login calendar: one item per day in rows of three, the short last row centred.
// Built once with its scene; each opening refreshes which day can be taken and which are taken.
class PopupDailyReward final : public BasePopup {
public:
    static constexpr int CollumnNumber = 3;
    static constexpr const char* ITEM_PATH = "Item/DailyRewardItem";

    explicit PopupDailyReward(PopupManager* popupMng);
    std::string GetPopupPath() const override { return "Popup/PopupDailyReward"; }

    void OnStart() override;
    void OnClose() override;

    // Today's reward waits to be taken (the home screen's reward marker).
    static bool IsRewardWaiting();

    const std::vector<DailyRewardItem*>& DailyRewardItems() const { return dailyRewardItems; }

private:
    void BuildCalendar(engine::Node* content);

    std::vector<DailyRewardItem*> dailyRewardItems;
};

}  // namespace Vexbrook
