/*
 * Shows the player's daily quests as rows of a scrolling list and takes a row out once its quest
 * is removed. DataManager owns the quests, and a row's index is its quest's index there, so the
 * data and the view have to change together. OnStart refills the view from the data, OnFill binds
 * one row, and OnRecycle removes a quest first from the data, then from the view.
 */
#include "game/popup/PopupDailyQuest.h"

#include <algorithm>
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "game/data/DataManager.h"
#include "game/popup/DailyQuestItem.h"
#include "game/popup/PopupManager.h"
#include "game/popup/PopupRegistry.h"
#include "game/ui/MyListScroll.h"
#include "game/ui/TransformUtils.h"

namespace Vexbrook {

PopupDailyQuest::PopupDailyQuest(PopupManager* popupMng)
    : BasePopup(popupMng, PopupKey::DAILY_QUEST, "Popup/PopupDailyQuest") {
    scrollView = KeshCore::TransformUtils::GetRecursive<MyListScroll>(popup, "ScrollView");
    if (!scrollView)
        engine::Log::Error("daily quests: no list \"ScrollView\" in the popup; no quest is shown");
    txtEmpty = KeshCore::TransformUtils::GetTransformRecursive(popup, "txtEmpty");
}

void PopupDailyQuest::OnStart() {
    BasePopup::OnStart();
    if (scrollView) {
        scrollView->ClearData();
        scrollView->InitData(int(DataManager::Instance().ListDailyQuests().size()), ITEM_PATH,
                             [this](int index, engine::Node* view) { OnFill(index, view); });
    }
    ShowEmptyNote();
}

void PopupDailyQuest::OnFill(int index, engine::Node* view) {
    auto* item = view->GetComponent<DailyQuestItem>();
    if (!item) {
        engine::Log::Errorf("daily quests: \"{}\" made no DailyQuestItem; row {} stays empty", ITEM_PATH,
                            index);
        return;
    }
    item->OnFill(DataManager::Instance().ListDailyQuests()[size_t(index)], this);
}

void PopupDailyQuest::OnRecycle(DailyQuestKey key) {
    const int index = DataManager::Instance().RemoveDailyQuest(key);
    // A negative index means there is no row to remove, so the view and the note stay as they are.
    if (index < 0) return;
    if (scrollView) scrollView->Recycle(index);
    ShowEmptyNote();
}

void PopupDailyQuest::ShowEmptyNote() {
    if (txtEmpty) txtEmpty->SetActive(DataManager::Instance().ListDailyQuests().empty());
}

void PopupDailyQuest::OnClose() {
    popupMng->Open(PopupKey::HOME);
    BasePopup::OnClose();
}

bool PopupDailyQuest::BarsRunning() const {
    // A missing list or a hidden popup counts as no bar running, whatever state its rows were left
    // in.
    if (!scrollView || !popup->activeSelf()) return false;
    return std::any_of(scrollView->views.begin(), scrollView->views.end(), [](engine::Node* view) {
        // Rows without a DailyQuestItem, which OnFill leaves empty, are skipped.
        auto* item = view->GetComponent<DailyQuestItem>();
        return item && item->BarRunning();
    });
}

bool PopupDailyQuest::IsQuestWaiting() {
    return DataManager::Instance().CheckAnyDailyQuestDone();
}

BRICKMOOR_REGISTER_POPUP(Gameplay, DAILY_QUEST, PopupDailyQuest);

}  // namespace Vexbrook
