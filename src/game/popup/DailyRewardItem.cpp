/*
 * Shows one day of the reward calendar and pays it when claimed. OnFill copies the day's entry
 * from the constant table, and CheckCanGetReward compares the day with the one held by DataManager
 * to enable the button or shade the item. OnGet records the next reward date, pays coins or skill
 * charges, and passes the amounts to the reward display.
 */
#include "game/popup/DailyRewardItem.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ClampToInt.h"
#include "game/data/AFTrackingEvents.h"
#include "game/data/Const.h"
#include "game/data/DataManager.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/RewardController.h"
#include "game/popup/PopupDailyReward.h"
#include "game/ui/ExtensionMethod.h"
#include "game/ui/TransformUtils.h"

namespace Vexbrook {
namespace {
using KeshCore::ExtensionMethod;
using KeshCore::TransformUtils;
}  // namespace

void DailyRewardItem::Awake() {
    txtDay = TransformUtils::GetRecursive<engine::Text>(node(), "txtDay");
    txtNumber = TransformUtils::GetRecursive<engine::Text>(node(), "txtNumber");
    imgReward = TransformUtils::GetRecursive<engine::Image>(node(), "icReward");
    btnGet = TransformUtils::GetRecursive<engine::Button>(node(), "btnGet");
    black = TransformUtils::GetTransformRecursive(node(), "Black");
    if (!btnGet)
        engine::Log::Errorf("daily reward item \"{}\" has no \"btnGet\"; it cannot be claimed",
                            node()->name());
    ExtensionMethod::SetAction(btnGet, [this] { OnGet(); });
}

// The index is used unchecked, so the caller must keep it inside Const::ListDailyRewards. Index 0
// is labelled day 1.
void DailyRewardItem::OnFill(int index) {
    dailyReward = Const::ListDailyRewards[size_t(index)];
    ExtensionMethod::SetString(txtDay, Const::FORMAT_TEXT_DAY_REWARD, index + 1);
    ExtensionMethod::SetString(txtNumber, Const::FORMAT_TEXT_NUMBER_REWARD, dailyReward.Number);
    GameManager* game = GameManager::Instance();
    if (imgReward && game) imgReward->sprite = game->GetRewardSprite(dailyReward.Key);
}

// With 3 as the stored day, days 1 and 2 are shaded, day 3's button follows IsRewardWaiting, and
// day 4 onwards stays as the template left it.
void DailyRewardItem::CheckCanGetReward(int day) {
    const int next = DataManager::Instance().Day();
    // A button enabled at an earlier opening goes back to disabled once its day has passed.
    if (day == next && btnGet) btnGet->setInteractable(PopupDailyReward::IsRewardWaiting());
    if (day < next) ShowTaken();
}

// Whether the day is due is decided by the button's state, set in CheckCanGetReward; a caller
// other than the button must make sure of it first.
void DailyRewardItem::OnGet() {
    DataManager::Instance().AddNextRewardDate();
    // One slot per skill, all zero for a coin day; on a skill day PaySkill fills one slot and the
    // coins stay 0.
    std::vector<int> shownSkills(size_t(EnumCount<Skill>), 0);
    int shownCoins = 0;
    if (dailyReward.Key == RewardKey::COIN) {
        PayCoins();
        shownCoins = dailyReward.Number;
    } else {
        PaySkill(shownSkills);
    }
    GameManager* game = GameManager::Instance();
    if (game && game->RewardManager()) game->RewardManager()->SetUp(shownCoins, shownSkills);
    if (btnGet) btnGet->setInteractable(false);
    ShowTaken();
}

void DailyRewardItem::PayCoins() const {
    // The calendar lives in the playing scene, with its game manager.
    if (GameManager* game = GameManager::Instance()) game->AddCoin(dailyReward.Number);
    AFTrackingEvents::CoinGet(AFTrackingEvents::COINS_DAILY_REWARD, dailyReward.Number,
                              DataManager::Instance().Coin());
}

void DailyRewardItem::PaySkill(std::vector<int>& shown) const {
    // SWAP and HAMMER follow the skills, one up.
    const size_t skill = size_t(int(dailyReward.Key) - 1);
    DataManager& data = DataManager::Instance();
    std::vector<int> charges = data.SkillNumbers();
    // The stored list may be shorter than the slot needs: an empty list and slot 1 become {0, 0}
    // before the charges are added.
    if (charges.size() <= skill) charges.resize(skill + 1, 0);
    // The sum is made in 64 bits and then clamped, so a nearly full count cannot overflow int.
    charges[skill] = ClampToInt(int64_t(charges[skill]) + dailyReward.Number);
    // charges is a local copy, so nothing is kept until it is handed back here.
    data.SetSkillNumbers(charges);
    shown[skill] = dailyReward.Number;
    AFTrackingEvents::ItemGetDailyReward(dailyReward.Key, dailyReward.Number, charges[skill]);
}

void DailyRewardItem::ShowTaken() {
    if (black) black->SetActive(true);
}

bool DailyRewardItem::IsShaded() const {
    return black && black->activeSelf();
}

BRICKMOOR_REGISTER_COMPONENT(DailyRewardItem);

}  // namespace Vexbrook
