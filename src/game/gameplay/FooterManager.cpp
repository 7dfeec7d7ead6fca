/*
 * Drives the footer below the board, where the player opens the piggy bank, reveals the next
 * block, watches a video for coins and uses the swap and hammer skills. The constructor looks up
 * the widgets and hooks clicks to handlers; a widget not found stays null and is passed over
 * wherever it is used. Balances and charges live in DataManager, so the displays are redrawn from
 * there after a change. A skill click passes CheckConditions, is paid for in OnUsingSkill and sets
 * skillState, which blocks further skills until FinishSkill or a reset puts it back.
 */
#include "game/gameplay/FooterManager.h"

#include <fmt/format.h>
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/AFConst.h"
#include "game/data/AFTrackingEvents.h"
#include "game/data/AnalyticsEventHelper.h"
#include "game/data/DataManager.h"
#include "game/data/GameConfig.h"
#include "game/data/GameDate.h"
#include "game/gameplay/BlockInfo.h"
#include "game/gameplay/BoardManager.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/HeaderManager.h"
#include "game/gameplay/IGameplayPopups.h"

namespace Vexbrook {
namespace {
constexpr engine::Color kRed{1, 0.3f, 0.3f};
constexpr engine::Color kWhite = engine::Color::White();

DataManager& Data() {
    return DataManager::Instance();
}

// A missing node, or one without a Button, is ignored, so a panel lacking a button merely loses
// that action.
void OnClick(engine::Node* buttonNode, std::function<void()> action) {
    auto* button = buttonNode ? buttonNode->GetComponent<engine::Button>() : nullptr;
    if (button) button->onClick.AddListener(std::move(action));
}

// Uses the same comparison as the purchase handlers, so white means affordable: at a price of 300,
// 299 coins show red and 300 show white.
void ShowPrice(engine::Text* text, int price) {
    if (text) text->setColor(Data().Coin() < price ? kRed : kWhite);
}
}  // namespace

// Configured prices win one by one. With a configured list of just {250}, skill 0 costs 250 and
// skill 1 falls back to 200 with a warning. The index must stay below the length of kDefaults, so
// a new skill needs a default here too.
int FooterManager::SkillPrice(size_t i) {
    static const int kDefaults[] = {300, 200};
    const std::vector<int>& prices = GameConfig::SkillPrices();
    if (i < prices.size()) return prices[i];
    engine::Log::Warningf("skill prices: no price for skill {}; using {}", i, kDefaults[i]);
    return kDefaults[i];
}

// The stored list may be shorter than the skill enum; padding with zeros lets callers index it by
// any skill. The result is a copy, so a changed count must go back through SetSkillNumbers.
std::vector<int> FooterManager::SkillCharges() {
    std::vector<int> charges = Data().SkillNumbers();
    charges.resize(size_t(EnumCount<Skill>), 0);
    return charges;
}

FooterManager::FooterManager(GameManager* gameMng_, engine::Node* panelFooter)
    : gameMng(gameMng_), swap(*gameMng_, *this), hammer(*gameMng_, *this) {
    if (panelFooter) {
        BindPiggyBank(panelFooter);
        BindPreviewBlock(panelFooter);
        BindFreeCoin(panelFooter);
        BindSkill(panelFooter, "btnSwap", Skill::SWAP, [this] { OnUsingSwapSkill(); });
        BindSkill(panelFooter, "btnHammer", Skill::HAMMER, [this] { OnUsingHammerSkill(); });
    }
    dictSkillAction[Skill::SWAP] = [this] { UseSwapSkill(); };
    dictSkillAction[Skill::HAMMER] = [this] { UseHammerSkill(); };
    // Has to follow the binding above, which finds the price texts this call colours.
    CheckSkillPrice();
    skillTouchCounts.assign(size_t(EnumCount<Skill>), 0);
}

void FooterManager::BindPiggyBank(engine::Node* panelFooter) {
    engine::Node* piggy = engine::FindDescendant(panelFooter, "btnPiggyBank");
    if (!piggy) return;
    GameManager* game = gameMng;
    OnClick(piggy, [game] {
        game->PlaySound("click");
        game->OpenPopup("PIGGY_BANK");
    });
    piggyBankPos = piggy->position();
    effectSplash = engine::FindChild<engine::ParticleEmitter>(piggy, "EffectSplash");
    notification = engine::FindDescendant(piggy, "Notification");
    if (notification) notification->SetActive(false);
    if (engine::Node* mask = engine::FindDescendant(piggy, "Mask")) {
        maskRect = mask->rect();
        // The full width is read before ChangePiggyCoinBar first shrinks the mask. Read later, it
        // would already be scaled and the bar could never fill again.
        if (maskRect) fullMaskWidth = maskRect->sizeDelta.x;
    }
    ChangePiggyCoinBar();
}

void FooterManager::BindPreviewBlock(engine::Node* panelFooter) {
    engine::Node* preview = engine::FindDescendant(panelFooter, "btnPreviewBlock");
    if (!preview) return;
    OnClick(preview, [this] { OnBuyPreviewBlock(); });
    btnPreviewblockAnim = preview->GetComponent<engine::Animator>();
    icQuestion = engine::FindDescendant(preview, "icQuestion");
    txtBlockNumber = engine::FindChild<engine::Text>(preview, "txtBlockNumber");
    previewCoinTaskbar = engine::FindDescendant(preview, "img");
    if (previewCoinTaskbar)
        txtPricePreviewBlock = engine::FindChild<engine::Text>(previewCoinTaskbar, "txtPrice");
    if (txtPricePreviewBlock) txtPricePreviewBlock->text = std::to_string(GameConfig::PreviewBlockPrice());
}

void FooterManager::BindFreeCoin(engine::Node* panelFooter) {
    btnFreeCoin = engine::FindDescendant(panelFooter, "btnFreeCoin");
    if (btnFreeCoin) {
        GameManager* game = gameMng;
        OnClick(btnFreeCoin, [this, game] {
            game->PlaySound("click");
            OnWatchAds();
        });
        if (auto* txtCoin = engine::FindChild<engine::Text>(btnFreeCoin, "txtCoin"))
            txtCoin->text = fmt::format("+{}", GameConfig::FreeCoin());
    }
    blackScreen = engine::FindDescendant(panelFooter, "BlackScreen");
    if (blackScreen) txtTime = engine::FindChild<engine::Text>(blackScreen, "txtTime");
}

void FooterManager::BindSkill(engine::Node* panelFooter, const char* name, Skill skill,
                              std::function<void()> request) {
    engine::Node* button = engine::FindDescendant(panelFooter, name);
    if (!button) return;
    OnClick(button, std::move(request));
    // The enum value is the slot here and also the index into prices, charges and touch counts, so
    // these must keep the same order.
    SkillObjects& objects = listSkillObjects[size_t(skill)];
    objects.CircleNumbers = engine::FindDescendant(button, "CircleNumbers");
    objects.TxtNumbers = engine::FindChild<engine::Text>(button, "txtNumbers");
    objects.TxtPrice = engine::FindChild<engine::Text>(button, "txtPrice");
    objects.Animator = button->GetComponent<engine::Animator>();
    if (objects.TxtPrice) objects.TxtPrice->text = std::to_string(SkillPrice(size_t(skill)));
    ChangeTextSkillNumbers(int(skill));
}

// ---------------------------------------------------------------- displays

void FooterManager::RunEffectSplash() {
    if (effectSplash) effectSplash->Play();
}

// The popup's bar is refreshed even when the footer has no mask of its own. The limit is raised to
// at least 1 to avoid dividing by zero, and the fill is capped at 1. With a full width of 200 and
// a limit of 2000, 1500 coins give 150, and 2500 coins still give 200.
void FooterManager::ChangePiggyCoinBar() {
    if (IGameplayPopups* popups = gameMng->Popups()) popups->ChangePiggyCoinBar();
    if (!maskRect) return;
    float fill = float(Data().PiggyCoin()) / float(std::max(1, GameConfig::PiggyBankUpperLimit()));
    maskRect->sizeDelta.x = fullMaskWidth * std::min(1.f, fill);
}

void FooterManager::SetQuestionShown(bool shown) {
    if (icQuestion) icQuestion->SetActive(shown);
}

void FooterManager::SetTextBlockNumber(const std::string& text) {
    SetQuestionShown(false);
    // Kept apart from the widget, so the revealed value is known even without a text node.
    shownBlockNumber = text;
    if (txtBlockNumber) txtBlockNumber->text = text;
}

void FooterManager::SetActivePreviewCoinTaskbar(bool shown) {
    if (previewCoinTaskbar) previewCoinTaskbar->SetActive(shown);
}

void FooterManager::ChangeTextSkillNumbers(int i) {
    const SkillObjects& objects = listSkillObjects[size_t(i)];
    int charges = SkillCharges()[size_t(i)];
    if (objects.CircleNumbers) objects.CircleNumbers->SetActive(charges > 0);
    // With no charges left the circle is hidden and the text keeps its last number; it is
    // rewritten once there is a charge to show.
    if (objects.TxtNumbers && charges > 0) objects.TxtNumbers->text = std::to_string(charges);
}

void FooterManager::CheckSkillPrice() {
    ShowPrice(txtPricePreviewBlock, GameConfig::PreviewBlockPrice());
    for (size_t i = 0; i < listSkillObjects.size(); ++i)
        ShowPrice(listSkillObjects[i].TxtPrice, SkillPrice(i));
}

// Undoes what a bought preview changed in the footer and drops a skill in use. The board's own
// IsPreviewed flag is not touched here.
void FooterManager::ResetFooterData() {
    shownBlockNumber.clear();
    if (txtBlockNumber) txtBlockNumber->text.clear();
    SetQuestionShown(true);
    SetActivePreviewCoinTaskbar(true);
    ResetUsingSkill();
}

// ---------------------------------------------------------------- piggy bank

bool FooterManager::CheckCountdownPiggyBank() const {
    // A stored handle alone does not prove a running countdown, since the routine may have ended
    // without clearing it, so the scheduler is asked as well.
    return piggyRoutine && engine::Engine::Current().routines().IsRunning(piggyRoutine);
}

void FooterManager::CountdownPiggyBank() {
    if (notification) notification->SetActive(true);
    // The previous countdown is stopped first, so that two never run side by side and expire the
    // same offer twice.
    gameMng->StopRoutine(piggyRoutine);
    piggyRoutine = gameMng->StartRoutine(CountPiggyBank());
}

// Ends the countdown but keeps the coins, unlike ExpirePiggyBank, which empties the bank.
void FooterManager::StopCountDown() {
    gameMng->StopRoutine(piggyRoutine);
    piggyRoutine = {};
    if (notification) notification->SetActive(false);
}

engine::Routine FooterManager::CountPiggyBank() {
    IGameplayPopups* popups = gameMng->Popups();
    int64_t remaining = Data().PiggyExpiredDate() - GameDate::Now();
    // An expiry further away than a whole offer means the clock was set back: no free extension.
    if (remaining <= GameConfig::PiggyTimeInSeconds()) {
        // The expiry date is read again each frame, so a date changed meanwhile takes effect. An
        // offer already past skips the loop and expires at once. So does one too far ahead: with
        // an offer length of 3600 seconds, 5000 remaining goes straight to ExpirePiggyBank.
        while (remaining > 0) {
            if (popups) popups->ChangePiggyTime(remaining);
            co_await engine::NextFrame{};
            remaining = Data().PiggyExpiredDate() - GameDate::Now();
        }
    }
    ExpirePiggyBank();
}

// Runs as the last step of the countdown itself, so it drops the handle instead of stopping the
// routine. The coins are reset before the bar is redrawn, because the bar reads the stored amount.
void FooterManager::ExpirePiggyBank() {
    Data().ResetPiggyCoin();
    piggyRoutine = {};
    if (notification) notification->SetActive(false);
    ChangePiggyCoinBar();
    if (IGameplayPopups* popups = gameMng->Popups()) popups->ResetPiggyBank();
    engine::Log::Info("piggy bank offer expired; the bank is emptied");
}

// ---------------------------------------------------------------- free coin

engine::Routine FooterManager::CooldownFreeCoin() {
    IGameplayPopups* popups = gameMng->Popups();
    auto setCooldown = [&](bool running) {
        if (blackScreen) blackScreen->SetActive(running);
        if (popups) popups->SetWatchAdsEnable(running);
    };
    setCooldown(true);
    // The time left is computed from the clock each frame, not counted down, so time spent without
    // frames is included. When the cooldown is already over, the body never runs and the display
    // is switched straight back.
    for (double left = FreeCoinSecondsLeft(); left > 0; left = FreeCoinSecondsLeft()) {
        // Truncated, so a fresh ten-minute cooldown already reads 09:59.
        int whole = int(left);
        // For 125.9 seconds left, whole is 125 and the text is 02:05. During the last second it
        // reads 00:00 while the cooldown still holds.
        std::string text = fmt::format("{:02}:{:02}", whole / 60, whole % 60);
        if (popups) popups->ChangeTextCooldown(text);
        // The string is moved away here, so the popup has to receive it first.
        if (txtTime) txtTime->text = std::move(text);
        co_await engine::NextFrame{};
    }
    setCooldown(false);
}

// Goes to zero or below once the end time has passed, which is what ends the cooldown loop.
double FooterManager::FreeCoinSecondsLeft() {
    return double(Data().FreeCoinEndTime()) - engine::Engine::Current().clock().NowUtcSeconds();
}

void FooterManager::OnWatchAds() {
    // Sent before the ad check, so the event counts requests, including those with no video to
    // show.
    AFTrackingEvents::Iaa(AFTrackingEvents::AD_FREE_COIN_IN_GAME);
    if (!showRewardedInterstitialAd) {
        engine::Log::Warning("free coin: no ad policy wired; no video to show");
        return;
    }
    // The coins are granted in the callback, not here, so a video that never reports back earns
    // nothing. The callback holds this footer, which must still exist when it runs.
    showRewardedInterstitialAd([this] { OnEarnFreeCoin(); });
}

void FooterManager::OnEarnFreeCoin() {
    gameMng->AddFreeCoin(btnFreeCoin ? btnFreeCoin->position() : engine::Vec3{});
    AnalyticsEventHelper::WatchAdsFreeCoin();
    AFTrackingEvents::CoinGet(AFTrackingEvents::COINS_VIDEO_IN_GAME, GameConfig::FreeCoin(), Data().Coin());
}

// ---------------------------------------------------------------- purchases

void FooterManager::RefusePurchase(engine::Animator* animator, int& touchCount) {
    if (animator) animator->SetTrigger("Error");
    gameMng->PlaySound("not-enough-coin");
    // Flips between 0 and 1, so every second refusal opens the shop: the first sets 1 and only
    // plays the error, the second returns to 0 and opens it, the third starts over. The preview
    // and each skill keep their own count.
    touchCount = touchCount == 0 ? 1 : 0;
    if (touchCount == 0) gameMng->OpenPopup("SHOP");
}

void FooterManager::OnBuyPreviewBlock() {
    BoardManager* board = gameMng->BoardManager();
    // Needs a block in hand, and a next block that is already revealed cannot be paid for twice.
    if (!board || !board->CheckExistedListener() || board->IsPreviewed()) return;
    int price = GameConfig::PreviewBlockPrice();
    if (Data().Coin() < price) return RefusePurchase(btnPreviewblockAnim, previewTouchCount);
    gameMng->HeaderManager()->AddCoin(-price);
    Data().UpdateDailyQuest(DailyQuestKey::USE_PREVIEW_NEXT_BLOCK);
    board->SetIsPreviewed(true);
    // The block id is the index into the block table; on the tutorial's board, for example, id 1
    // is the 4 and id 2 is the 8.
    SetTextBlockNumber(board->ListBlockInfo()[size_t(board->NextId())].Value);
    CheckSkillPrice();
    SetActivePreviewCoinTaskbar(false);
    // Saved after the payment and the preview flag, so the save sees both.
    gameMng->SaveGame();
    gameMng->PlaySound("purchase");
    AnalyticsEventHelper::BuyPreviewBlock();
}

// ---------------------------------------------------------------- skills

void FooterManager::OnUsingSwapSkill() {
    CheckConditions(Skill::SWAP, [this] { return swap.CheckCanSwap(); });
}

void FooterManager::OnUsingHammerSkill() {
    CheckConditions(Skill::HAMMER, [this] { return hammer.CheckCanBreak(); });
}

// The order decides the response: during the tutorial or with a skill already chosen the click is
// silently dropped, while a busy board gets a toast. The skill's own test runs last, when a block
// is known to be in hand. Nothing has been paid up to this point.
void FooterManager::CheckConditions(Skill skill, const std::function<bool()>& test) {
    if (!Data().IsTutorialDone() || gameMng->TutorialRunning()) return;
    // A chosen skill must be used: it is neither cancelled nor exchanged.
    if (skillState == SkillStatus::USING_SWAP || skillState == SkillStatus::USING_HAMMER) return;
    BoardManager* board = gameMng->BoardManager();
    if (skillState == SkillStatus::NOT_DONE || !board || !board->CheckExistedListener())
        return gameMng->ShowToast("Please wait for all animations to be done!");
    if (test()) OnUsingSkill(skill);
}

void FooterManager::OnUsingSkill(Skill skill) {
    size_t i = size_t(skill);
    SkillObjects& objects = listSkillObjects[i];
    std::vector<int> charges = SkillCharges();
    // Charges are spent before coins; the price is asked only when none are left.
    bool paidWithCoins = charges[i] <= 0;
    if (paidWithCoins) {
        int price = SkillPrice(i);
        if (Data().Coin() < price) return RefusePurchase(objects.Animator, skillTouchCounts[i]);
        gameMng->HeaderManager()->AddCoin(-price);
        dictSkillAction[skill]();
    } else {
        --charges[i];
        // The lowered count is stored before ChangeTextSkillNumbers, which reads the store again
        // and would otherwise show the old number.
        Data().SetSkillNumbers(charges);
        dictSkillAction[skill]();
        ChangeTextSkillNumbers(int(i));
    }
    if (objects.Animator) objects.Animator->Play("Success");
    gameMng->PlaySound("purchase");
    AnalyticsEventHelper::UseSkill(skill);
    // Reports what remains of the means of payment: the coin balance after the price was taken, or
    // the charges after this use, so 3 charges report 2.
    AFTrackingEvents::ItemUse(skill, paidWithCoins, paidWithCoins ? Data().Coin() : charges[i]);
}

void FooterManager::UseSwapSkill() {
    Data().UpdateDailyQuest(DailyQuestKey::USE_SWAP_SKILL);
    // The board is used unchecked because CheckConditions has already refused a missing one. The
    // drag is removed before the state changes, so aiming does not carry on into the skill.
    gameMng->BoardManager()->RemoveDragging();
    skillState = SkillStatus::USING_SWAP;
}

void FooterManager::UseHammerSkill() {
    Data().UpdateDailyQuest(DailyQuestKey::USE_HAMMER_SKILL);
    gameMng->BoardManager()->RemoveDragging();
    skillState = SkillStatus::USING_HAMMER;
}

void FooterManager::StopUsingSkill(int i) {
    if (auto* animator = listSkillObjects[size_t(i)].Animator) animator->SetTrigger("Done");
    skillState = SkillStatus::NOT_USE;
}

// The skill state is released before the save and the game-over test, so both run with no skill
// active. The test is needed because a skill can leave the board without a possible shot, and no
// shot follows to detect it.
void FooterManager::FinishSkill(Skill skill) {
    StopUsingSkill(int(skill));
    BoardManager* board = gameMng->BoardManager();
    // A hammer with nothing to fly up ends without a chain to clear the flag.
    board->SetIsDroppingBlocks(false);
    gameMng->SaveGame();
    board->CheckGameOver();
}

// Abandons a chosen skill without giving back its charge or coins. Rebind returns each animator to
// its starting state, whichever animation was playing, where StopUsingSkill fires the Done trigger
// for a single skill.
void FooterManager::ResetUsingSkill() {
    skillState = SkillStatus::NOT_USE;
    for (const SkillObjects& objects : listSkillObjects)
        if (objects.Animator) objects.Animator->Rebind();
}

}  // namespace Vexbrook
