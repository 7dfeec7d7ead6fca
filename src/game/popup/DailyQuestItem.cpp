/*
 * Runs one daily quest row, from binding it to a quest to paying its coins. Awake finds the row's
 * parts and measures the full bar width that later widths are fractions of, so it has to run
 * before OnFill. OnFill draws the progress already seen, and OnStart animates the bar to the real
 * count and sets whether the button works. The row remembers only the quest's key, and both
 * OnStart and OnGet look the quest up afresh.
 */
#include "game/popup/DailyQuestItem.h"

#include <algorithm>
#include <cmath>
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/AFTrackingEvents.h"
#include "game/data/AnalyticsEventHelper.h"
#include "game/data/Const.h"
#include "game/data/DailyQuest.h"
#include "game/data/DataManager.h"
#include "game/gameplay/GameManager.h"
#include "game/popup/PopupDailyQuest.h"
#include "game/ui/ExtensionMethod.h"
#include "game/ui/TransformUtils.h"

namespace Vexbrook {
namespace {
using KeshCore::ExtensionMethod;
using KeshCore::TransformUtils;

// Close enough to the bar's target to stop there.
constexpr float kBarArrived = 0.02f;
}  // namespace

void DailyQuestItem::Awake() {
    txtDescription = TransformUtils::GetRecursive<engine::Text>(node(), "txtDescription");
    engine::Node* bar = TransformUtils::GetTransformRecursive(node(), "ProgressBar");
    progressBar = bar ? bar->rect() : nullptr;
    // The template's width is taken as the full bar. It must be read before SetBarWidth first
    // runs, because that overwrites the same field.
    if (progressBar)
        barWidth = progressBar->sizeDelta.x;
    else
        engine::Log::Errorf("daily quest row \"{}\" has no \"ProgressBar\"; progress shows as text only",
                            node()->name());
    txtProgress = TransformUtils::GetRecursive<engine::Text>(node(), "txtProgress");
    btnGet = TransformUtils::GetRecursive<engine::Button>(node(), "btnGet");
    txtCoin = btnGet ? TransformUtils::GetRecursive<engine::Text>(btnGet->node(), "txtCoin") : nullptr;
    if (!btnGet)
        engine::Log::Errorf("daily quest row \"{}\" has no \"btnGet\"; it cannot pay", node()->name());
}

void DailyQuestItem::OnFill(const DailyQuest& dailyQuest, PopupDailyQuest* owner) {
    // Rows keep the key: the player's list moves its quests when one is taken away.
    questKey = dailyQuest.Key;
    popup = owner;
    ExtensionMethod::SetString(txtDescription, dailyQuest.Description);
    // The bar starts at the previously seen count while the text below already gives the current
    // one; OnStart closes the gap.
    SetBarWidth(BarWidthAt(dailyQuest.PrevCompleteTimes, dailyQuest));
    ExtensionMethod::SetString(txtProgress, Const::FORMAT_TEXT_PROGRESS_QUEST, dailyQuest.CompleteTimes,
                               dailyQuest.TotalTimes);
    ExtensionMethod::SetString(txtCoin, Const::FORMAT_TEXT_COIN_QUEST, dailyQuest.Coin);
    ExtensionMethod::SetAction(btnGet, [this] { OnGet(); });
}

void DailyQuestItem::OnStart() {
    DailyQuest* quest = Quest();
    if (!quest) return;
    if (quest->CheckCompleteTimes())
        barRoutine = StartRoutine(RunBar(BarWidthAt(quest->CompleteTimes, *quest)));
    if (btnGet) btnGet->setInteractable(quest->CheckDailyQuestDone());
}

// Moves at most Const::BarQuestSpeed per frame, so the pace follows the frame rate. The clamp
// shortens the last step: at speed 8 with 5 left, the bar moves 5. The target is a plain width, so
// the routine does not touch a quest that may leave the list meanwhile. Without a bar both widths
// are 0 and the loop ends at once.
engine::Routine DailyQuestItem::RunBar(float target) {
    for (;;) {
        const float width = ShownBarWidth();
        if (std::fabs(target - width) <= kBarArrived) break;
        SetBarWidth(width + std::clamp(target - width, -Const::BarQuestSpeed, Const::BarQuestSpeed));
        co_await engine::NextFrame{};
    }
    SetBarWidth(target);
}

// The handle stays set after the bar arrives, so the engine is asked whether the routine still
// runs.
bool DailyQuestItem::BarRunning() const {
    return barRoutine && engine::Engine::Current().routines().IsRunning(barRoutine);
}

void DailyQuestItem::OnGet() {
    const DailyQuest* quest = Quest();
    if (!quest || !quest->CheckDailyQuestDone() || !btnGet) return;
    // The quest leaves the list below; what it paid is kept for the events.
    const int coin = quest->Coin;
    const int total = quest->TotalTimes;
    if (GameManager* game = GameManager::Instance()) {
        game->AddCoin(coin);
        game->SpawnEffectMultiCoins(btnGet->node()->position());
    }
    btnGet->setInteractable(false);
    if (popup) popup->OnRecycle(questKey);
    AnalyticsEventHelper::GetRewardDailyQuest(questKey, total);
    AFTrackingEvents::CoinGet(AFTrackingEvents::COINS_DAILY_QUEST, coin, DataManager::Instance().Coin());
}

// The pointer leads into the player's own list and holds only until that list changes, so fetch it
// again instead of storing it.
DailyQuest* DailyQuestItem::Quest() const {
    auto& list = DataManager::Instance().ListDailyQuests();
    auto it =
        std::find_if(list.begin(), list.end(), [this](const DailyQuest& q) { return q.Key == questKey; });
    return it == list.end() ? nullptr : &*it;
}

// A bar 300 wide with 2 of 5 done gives 120. A total below 1 counts as 1, which keeps the division
// valid.
float DailyQuestItem::BarWidthAt(int times, const DailyQuest& quest) const {
    return barWidth * float(times) / float(std::max(quest.TotalTimes, 1));
}

float DailyQuestItem::ShownBarWidth() const {
    return progressBar ? progressBar->sizeDelta.x : 0;
}

void DailyQuestItem::SetBarWidth(float width) {
    if (progressBar) progressBar->sizeDelta.x = width;
}

BRICKMOOR_REGISTER_COMPONENT(DailyQuestItem);

}  // namespace Vexbrook
