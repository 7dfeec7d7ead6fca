/*
 * Offers to raise one board block to the next id, for a video or, from BLOCK_ID_MUST_BUY up, for
 * coins. OpenWithValue checks the block the board has on offer and OnOpen keeps it in doubleBlock,
 * which the later steps read until OnClose clears it. OnStart dresses the claim button for the way
 * of paying, OnWatchAds collects the payment, and both ways end in OnClaim, which changes the
 * block, records the progress and closes.
 */
#include "game/popup/PopupDoubleBlock.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsController.h"
#include "game/data/AFTrackingEvents.h"
#include "game/data/AnalyticsEventHelper.h"
#include "game/data/DataManager.h"
#include "game/gameplay/BlockController.h"
#include "game/gameplay/BoardManager.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/HeaderManager.h"
#include "game/meta/Cosmetics.h"
#include "game/popup/PopupManager.h"
#include "game/popup/PopupRegistry.h"
#include "game/ui/ExtensionMethod.h"
#include "game/ui/TransformUtils.h"

namespace Vexbrook {
namespace {
using KeshCore::ExtensionMethod;
using KeshCore::TransformUtils;

constexpr engine::Color kRed{1, 0.3f, 0.3f};
}  // namespace

PopupDoubleBlock::PopupDoubleBlock(PopupManager* popupMng)
    : BasePopup(popupMng, PopupKey::DOUBLE_BLOCK, "Popup/PopupDoubleBlock"),
      gameMng(GameManager::Instance()),
      presentation(*this) {
    icBlock = TransformUtils::GetRecursive<engine::Image>(popup, "icBlock");
    txtNotice = TransformUtils::GetRecursive<engine::Text>(popup, "txtNotice");
    // Without a claim button the icons and its label stay null, and OnStart skips whatever is
    // null.
    if (engine::Node* claim = presentation.btnClaim ? presentation.btnClaim->node() : nullptr) {
        iconAds = TransformUtils::GetTransformRecursive(claim, "iconAds");
        iconCoin = TransformUtils::GetTransformRecursive(claim, "iconCoin");
        tmpClaim = TransformUtils::GetRecursive<engine::Text>(claim, "tmpClaim");
    }
    ExtensionMethod::SetAction(presentation.btnNoThanks, [this] { OnClose(); });
    ExtensionMethod::SetAction(presentation.btnClaim, [this] { OnWatchAds(); });
    presentation.BindShortcuts(nullptr);
}

void PopupDoubleBlock::OpenWithValue(int blockId) {
    BoardManager* board = gameMng ? gameMng->BoardManager() : nullptr;
    BlockController* block = board ? board->DoubleOfferBlock() : nullptr;
    // The id must still match the block on offer, so a request for a block that has since changed
    // opens nothing.
    if (!block || block->Id() != blockId) {
        engine::Log::Errorf("double block: no board block {} on offer; the offer is not shown", blockId);
        return;
    }
    OnOpen(block);
}

void PopupDoubleBlock::OnOpen(BlockController* block) {
    // Stored before the popup is opened, because OnStart reads it to choose between video and
    // price.
    doubleBlock = block;
    const BoardManager& board = *gameMng->BoardManager();
    const int id = block->Id();
    if (icBlock) icBlock->sprite = board.GetBlockSprite(id);
    // The notice looks one id ahead, at the block the player would get: for block 9 it asks what
    // block 10 earns. The bonus text appears only if that background is still locked.
    const int background = Cosmetics::EarnedBy(id + 1);
    const bool earnsBackground = background > 0 && !Cosmetics::BackgroundIsUnlocked(background);
    ExtensionMethod::SetString(txtNotice, earnsBackground ? FORMAT_TEXT_BONUS_NOTICE : FORMAT_TEXT_NOTICE,
                               board.GetBlockValue(id));
    popupMng->Open(key);
}

bool PopupDoubleBlock::MustBuy() const {
    return doubleBlock && doubleBlock->Id() >= BLOCK_ID_MUST_BUY;
}

void PopupDoubleBlock::OnStart() {
    BasePopup::OnStart();
    presentation.Start();
    const bool mustBuy = MustBuy();
    if (iconAds) iconAds->SetActive(!mustBuy);
    if (iconCoin) iconCoin->SetActive(mustBuy);
    if (!tmpClaim) return;
    if (mustBuy) {
        const int price = Price(doubleBlock->Id());
        ExtensionMethod::SetString(tmpClaim, price);
        // The same comparison as in OnWatchAds, so a red price is one that leads to the shop when
        // tapped.
        tmpClaim->setColor(DataManager::Instance().Coin() < price ? kRed : engine::Color::White());
    } else {
        ExtensionMethod::SetString(tmpClaim, TEXT_CLAIM);
        tmpClaim->setColor(engine::Color::White());
    }
}

void PopupDoubleBlock::OnWatchAds() {
    if (!doubleBlock || !presentation.Shown()) return;
    // Handles both ways of paying. The video path returns here and claims only in its callback;
    // the coin path below claims at once.
    if (!MustBuy()) {
        AdsController::Instance().ShowRewardedAd(RewardedPlacement::DoubleBlock,
                                                 presentation.WhileShown([this] { OnClaim(); }));
        return;
    }
    const int price = Price(doubleBlock->Id());
    if (DataManager::Instance().Coin() < price) {
        presentation.LeaveFor(PopupKey::SHOP);
        gameMng->PlaySound("not-enough-coin");
        return;
    }
    if (HeaderManager* header = gameMng->HeaderManager())
        header->AddCoin(-price);
    else
        gameMng->AddCoin(-price);
    // Claimed only after the coins are taken. OnClaim also closes the popup and clears
    // doubleBlock, which is why the price was read into a local beforehand.
    OnClaim();
    AFTrackingEvents::CoinUse(AFTrackingEvents::USE_DOUBLE_BLOCK, price, DataManager::Instance().Coin());
}

void PopupDoubleBlock::OnClaim() {
    if (!doubleBlock) return;
    BlockController* block = doubleBlock;
    // Worked out before the block changes; reading the id again after SetIdAndSprite and adding
    // one would count a step too far.
    const int newId = block->Id() + 1;
    block->SetIdAndSprite(newId);
    gameMng->BoardManager()->DoubleBlock(block);
    DataManager::Instance().UpdateDailyQuestGetBlock(newId);
    DataManager::Instance().UpdateAchievement(newId);
    if (int background = Cosmetics::EarnedBy(newId)) Cosmetics::UnlockNextBackground(background, true);
    OnClose();
    AnalyticsEventHelper::WatchAdsDoubleBlock(newId);
}

void PopupDoubleBlock::OnClose() {
    // A call after the popup has gone does nothing, so the block's animator is reset and the offer
    // dropped only once per showing.
    if (!presentation.Shown()) return;
    if (doubleBlock) doubleBlock->ResetAnimator();
    doubleBlock = nullptr;
    presentation.SetClaimInteractable(false);
    BasePopup::OnClose();
}

BRICKMOOR_REGISTER_POPUP(Gameplay, DOUBLE_BLOCK, PopupDoubleBlock);

}  // namespace Vexbrook
