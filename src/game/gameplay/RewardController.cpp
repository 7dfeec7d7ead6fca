/*
 * Fills a fixed set of reward items, shows those with a positive number and holds back the
 * counting in header and footer until the overlay closes. Awake builds the items once, with coins
 * in slot 0 and skill i in slot i + 1, and SetUp reuses them at each opening. ShowItem adds a
 * shown slot to listActiveRewardItems and its refresh to onComplete, so the layout has to come
 * after the last item. OnClose runs the gathered refreshes, empties the list and puts the items
 * back at the centre.
 */
#include "game/gameplay/RewardController.h"

#include <fmt/format.h>
#include "engine/assets/Templates.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/gameplay/FooterManager.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/HeaderManager.h"
#include "game/ui/ExtensionMethod.h"

namespace Vexbrook {

RewardController::RewardItem RewardController::MakeItem(engine::Node* itemNode) {
    if (!itemNode) return {};
    return {itemNode, itemNode->GetComponent<engine::Animator>(),
            engine::FindChild<engine::Text>(itemNode, "txtNumber")};
}

void RewardController::Awake() {
    gameMng = GameManager::Instance();
    btnClose = node()->GetComponent<engine::Button>();
    if (btnClose)
        KeshCore::ExtensionMethod::SetAction(btnClose, [this] { OnClose(); });
    else
        engine::Log::Error("reward overlay: no button on the overlay; it cannot be closed");
    rewardItems[0] = MakeItem(engine::FindDescendant(node(), "RewardItem"));
    if (!rewardItems[0].Rect) engine::Log::Error("reward overlay: no \"RewardItem\"; rewards are not shown");
    SetIcon(rewardItems[0], RewardKey::COIN);
    // Slot, key and skill move together: skill i sits in slot i + 1 and takes the key i + 1, so
    // RewardKey has to list the skills in the order of Skill.
    for (int i = 0; i < EnumCount<Skill>; ++i) {
        RewardItem& item = rewardItems[size_t(i) + 1];
        item = MakeItem(engine::Templates::Instantiate(PrefabRewardItem, node()));
        SetIcon(item, RewardKey(i + 1));
    }
    for (const RewardItem& item : rewardItems)
        if (item.Rect) item.Rect->SetActive(false);
}

void RewardController::SetIcon(const RewardItem& item, RewardKey key) const {
    auto* icon = item.Rect ? engine::FindChild<engine::Image>(item.Rect, "icReward") : nullptr;
    if (icon && gameMng) icon->sprite = gameMng->GetRewardSprite(key);
}

void RewardController::SetUp(int coin, const std::vector<int>& skillNumbers) {
    node()->SetActive(true);
    if (btnClose) btnClose->setInteractable(false);
    listActiveRewardItems.clear();
    // ShowItem chains onto whatever onComplete holds, so it starts empty; otherwise refreshes left
    // from an earlier opening would run again.
    onComplete = nullptr;
    HeaderManager* header = gameMng ? gameMng->HeaderManager() : nullptr;
    ShowItem(0, coin, [header] {
        if (header) header->StartAddCoinCount();
    });
    FooterManager* footer = gameMng ? gameMng->FooterManager() : nullptr;
    for (int i = 0; i < EnumCount<Skill>; ++i) {
        // A list shorter than the number of skills counts as 0 for the rest, which hides their
        // items.
        int won = size_t(i) < skillNumbers.size() ? skillNumbers[size_t(i)] : 0;
        ShowItem(size_t(i) + 1, won, [footer, i] {
            if (footer) footer->ChangeTextSkillNumbers(i);
        });
    }
    LayOutActiveItems();
    StartRoutine(EnableCloseLater());
    if (gameMng) gameMng->PlaySound("treasure");
}

void RewardController::ShowItem(size_t index, int number, std::function<void()> refresh) {
    const RewardItem& item = rewardItems[index];
    if (!item.Rect) return;
    item.Rect->SetActive(number >= 1);
    if (number < 1) return;
    KeshCore::ExtensionMethod::SetString(item.TxtNumber, FORMAT_TEXT_NUMBER, number);
    listActiveRewardItems.push_back(index);
    // Each new closure wraps the one before it, so the refreshes run in the order in which the
    // items were shown, coins first.
    onComplete = [before = std::move(onComplete), refresh = std::move(refresh)] {
        if (before) before();
        refresh();
    };
}

void RewardController::LayOutActiveItems() {
    float n = float(listActiveRewardItems.size());
    for (size_t k = 0; k < listActiveRewardItems.size(); ++k) {
        const RewardItem& item = rewardItems[listActiveRewardItems[k]];
        // Centres the row on x 0: three items stand at -300, 0 and 300, two at -150 and 150, and a
        // single one at 0.
        item.Rect->setAnchoredPosition({ItemSpacing * float(k) - ItemSpacing / 2 * (n - 1), 0});
        if (item.Anim) item.Anim->Play("ShowUp");
    }
}

engine::Routine RewardController::EnableCloseLater() {
    co_await engine::WaitSeconds{ButtonDelaySeconds};
    if (btnClose) btnClose->setInteractable(true);
}

void RewardController::OnClose() {
    // Taken out before it runs, so the member is already empty while the refreshes work and none
    // of them can run twice.
    auto complete = std::move(onComplete);
    onComplete = nullptr;
    if (complete) complete();
    listActiveRewardItems.clear();
    node()->SetActive(false);
    for (const RewardItem& item : rewardItems)
        if (item.Rect) item.Rect->setAnchoredPosition({0, 0});
}

BRICKMOOR_REGISTER_COMPONENT(RewardController);

}  // namespace Vexbrook
