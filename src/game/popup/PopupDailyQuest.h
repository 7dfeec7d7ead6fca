#pragma once
#include <string>
#include "game/core/GameEnums.h"
#include "game/popup/BasePopup.h"

namespace engine {
class Node;
}

namespace Vexbrook {

class MyListScroll;

// The day's quests as a scrolling list, complete ones first. Each opening rebuilds the rows from
// the player's list; a quest whose reward is taken leaves the list with the list's animated
// removal and does not come back until the next day's quests.
class PopupDailyQuest final : public BasePopup {
public:
    static constexpr const char* ITEM_PATH = "Item/DailyQuestItem";

    explicit PopupDailyQuest(PopupManager* popupMng);
    std::string GetPopupPath() const override { return "Popup/PopupDailyQuest"; }

    void OnStart() override;
    void OnClose() override;
    // The quest's reward was taken: the quest leaves the player's list and its row the list view.
    void OnRecycle(DailyQuestKey key);

    // A complete quest waits for its reward to be taken (the home screen's quest marker).
    static bool IsQuestWaiting();

    MyListScroll* ScrollView() const { return scrollView; }
    // A row's bar is still running up to its progress.
    bool BarsRunning() const;

private:
    void OnFill(int index, engine::Node* view);
    // The note of a list with nothing left in it.
    void ShowEmptyNote();

    MyListScroll* scrollView = nullptr;
    engine::Node* txtEmpty = nullptr;
};

}  // namespace Vexbrook
