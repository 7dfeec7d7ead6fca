/*
 * Lets the player equip a run before it starts: a start block and the preview boost are paid for
 * with coins, a video or the first-time tour, and OnPlay hands the result to the board. The
 * constructor finds the controls and fills the list once; after that OnStart begins either the
 * tour or a reset set-up. Every way of paying for a boost ends in that boost's Take method, which
 * switches its buttons off. The handlers share chosenIndex, coin for the refund and isWatchedAds
 * for the ad on play. Videos and purchases answer through WhileAlive.
 */
#include "game/popup/PopupBoostItems.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsController.h"
#include "game/data/AFTrackingEvents.h"
#include "game/data/AnalyticsEventHelper.h"
#include "game/data/DataManager.h"
#include "game/data/GameConfig.h"
#include "game/gameplay/BoardManager.h"
#include "game/gameplay/FooterManager.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/HeaderManager.h"
#include "game/meta/IAPController.h"
#include "game/popup/PopupManager.h"
#include "game/popup/PopupRegistry.h"
#include "game/popup/RunStartEvent.h"
#include "game/popup/StartBlockItem.h"
#include "game/ui/ExtensionMethod.h"
#include "game/ui/MyListScroll.h"
#include "game/ui/TransformUtils.h"

namespace Vexbrook {
namespace {
using KeshCore::ExtensionMethod;
using KeshCore::TransformUtils;

constexpr engine::Color kRed{1, 0.3f, 0.3f};

DataManager& Data() {
    return DataManager::Instance();
}

// A price reads red exactly while the balance cannot pay it. The alpha is its button's: a button
// that is off fades its label.
void ColorPrice(engine::Text* text, bool affordable) {
    if (!text) return;
    engine::Color c = affordable ? engine::Color::White() : kRed;
    c.a = text->color().a;
    text->setColor(c);
}

// The boosts play their own success or failure sound instead of the click.
void BindWithoutClick(engine::Button* button, std::function<void()> action) {
    ExtensionMethod::SetAction(button, std::move(action), false);
}

engine::Animator* AnimatorOf(engine::Button* button) {
    return button ? button->node()->GetComponent<engine::Animator>() : nullptr;
}

engine::Text* PriceOf(engine::Button* button) {
    // The label is searched below its own button, because both buy buttons carry a label of this
    // name.
    return button ? TransformUtils::GetRecursive<engine::Text>(button->node(), "txtPrice") : nullptr;
}

engine::Node* NodeOf(engine::Button* button) {
    return button ? button->node() : nullptr;
}

// A canvas that draws and takes touches on its own, above the canvas it sits in.
engine::Canvas* OwnLayer(engine::Node* n) {
    // A canvas that does not override its sorting does not count, so SetArrowPosition still gives
    // such a node a layer.
    auto* canvas = n->GetComponent<engine::Canvas>();
    return canvas && canvas->overrideSorting ? canvas : nullptr;
}

void SetOwnLayer(engine::Node* n, int order) {
    auto* canvas = n->GetComponent<engine::Canvas>();
    // A canvas already on the node is reused, and one is added only where there is none.
    if (!canvas) canvas = n->AddComponent<engine::Canvas>();
    canvas->overrideSorting = true;
    canvas->setSortingOrder(order);
}
}  // namespace

// The life token comes from a component added to the popup's own node, which ties the late answers
// wrapped by WhileAlive to that node rather than to this object.
PopupBoostItems::PopupBoostItems(PopupManager* popupMng)
    : BasePopup(popupMng, PopupKey::BOOST_ITEMS, "Popup/PopupBoostItems"),
      gameMng(GameManager::Instance()),
      life(popup->AddComponent<engine::Component>()->hostToken()) {
    auto button = [this](const char* name) {
        return TransformUtils::GetRecursive<engine::Button>(popup, name);
    };
    btnWatchAdsStartBlock = button("btnWatchAdsStartBlock");
    btnBuyStartBlock = button("btnBuyStartBlock");
    btnWatchAdsPreviewBlock = button("btnWatchAdsPreviewBlock");
    btnBuyPreviewBlock = button("btnBuyPreviewBlock");
    btnRemoveAds = button("btnAdsFree");
    btnPlay = button("btnPlay");
    BindWithoutClick(btnWatchAdsStartBlock, [this] { OnWatchAdsStartBlock(); });
    BindWithoutClick(btnBuyStartBlock, [this] { OnBuyStartBlock(); });
    BindWithoutClick(btnWatchAdsPreviewBlock, [this] { OnWatchAdsPreviewBlock(); });
    BindWithoutClick(btnBuyPreviewBlock, [this] { OnBuyPreviewBlock(); });
    ExtensionMethod::SetAction(btnRemoveAds, [this] { OnRemoveAds(); });
    ExtensionMethod::SetAction(btnPlay, [this] { OnPlay(); });
    btnBuyStartBlockAnim = AnimatorOf(btnBuyStartBlock);
    txtPriceStartBlock = PriceOf(btnBuyStartBlock);
    btnBuyPreviewBlockAnim = AnimatorOf(btnBuyPreviewBlock);
    txtPricePreviewBlock = PriceOf(btnBuyPreviewBlock);
    // Glow and Tick are looked up below PreviewBlock, so nodes of the same names elsewhere in the
    // popup are not taken by mistake. Without PreviewBlock both stay null.
    if (engine::Node* preview = TransformUtils::GetTransformRecursive(popup, "PreviewBlock")) {
        glowPreview = TransformUtils::GetTransformRecursive(preview, "Glow");
        tickPreview = TransformUtils::GetTransformRecursive(preview, "Tick");
    }
    tutorialScreen = TransformUtils::GetTransformRecursive(popup, "TutorialScreen");
    arrow = TransformUtils::GetTransformRecursive(popup, "Arrow");
    HideTutorial();
    FillList();
    // Nothing is chosen yet, so there is nothing to pay for; the first OnChooseBlock switches the
    // pair on. The tour relies on this call, since StartTutorial does not set these buttons
    // itself.
    SetStartBlockButtons(false);
}

void PopupBoostItems::FillList() {
    scrollView = TransformUtils::GetRecursive<MyListScroll>(popup, "ScrollView");
    if (!scrollView) {
        engine::Log::Error("run set-up: no start-block list \"ScrollView\"; no start block is offered");
        return;
    }
    const std::vector<StartBlockInfo>& infos = GameConfig::ListStartBlockInfo();
    // The rows wake as they are made, so the list is filled while the popup is up.
    popup->SetActive(true);
    scrollView->InitData(int(infos.size()), "Item/BlockItem", [this, &infos](int index, engine::Node* view) {
        auto* item = view->GetComponent<StartBlockItem>();
        if (!item) {
            engine::Log::Errorf("run set-up: start-block row {} has no StartBlockItem; it is left out",
                                index);
            return;
        }
        // The row number counts the items kept, not the views made, because OnChooseBlock indexes
        // listBlockItems. If view 1 had no StartBlockItem, view 2 would be stored as row 1 while
        // still showing infos[2].
        const int row = int(listBlockItems.size());
        item->OnFill(gameMng, infos[size_t(index)], [this, row] { OnChooseBlock(row); });
        listBlockItems.push_back(item);
    });
    popup->SetActive(false);
}

bool PopupBoostItems::TutorialShown() const {
    return tutorialScreen && tutorialScreen->activeSelf();
}

// Gives nullptr while no row is chosen, and the handlers take that as nothing to buy or earn. Both
// ways out of the popup set chosenIndex to -1, which brings this state back.
const StartBlockInfo* PopupBoostItems::ChosenInfo() const {
    if (chosenIndex < 0 || chosenIndex >= int(listBlockItems.size())) return nullptr;
    return &listBlockItems[size_t(chosenIndex)]->BlockInfo();
}

bool PopupBoostItems::StartBlockTaken() const {
    // There is no separate flag: a chosen row with the buy button off means taken. Switching that
    // button off for another reason while a row is chosen would make OnPlay hand out the block
    // unpaid.
    return ChosenInfo() && btnBuyStartBlock && !btnBuyStartBlock->interactable();
}

// ---------------------------------------------------------------- opening and closing

void PopupBoostItems::OnStart() {
    if (Data().IsTutorialBoostDone())
        ResetSetup();
    else
        StartTutorial();
    // A purchase made anywhere else switches the offer off for good.
    if (Data().IsRemovedAds()) ExtensionMethod::SetInteractable(btnRemoveAds, false);
    BasePopup::OnStart();
    // The tour's first step points at the list; OnChooseBlock, OnBuyStartBlock and
    // OnBuyPreviewBlock move the arrow on from there.
    if (TutorialShown()) SetArrowPosition(scrollView ? scrollView->node() : nullptr);
}

void PopupBoostItems::StartTutorial() {
    // Stored at once: a tour left by closing the popup is not given again.
    Data().SetIsTutorialBoostDone(true);
    // Only the preview's label is set here. The start block's label turns free in OnChooseBlock,
    // which writes the row's price into it first.
    ExtensionMethod::SetString(txtPricePreviewBlock, TEXT_FREE);
    ExtensionMethod::SetShown(tutorialScreen, true);
    ExtensionMethod::SetShown(arrow, true);
}

void PopupBoostItems::ResetSetup() {
    // OnPlay leaves coin as it stands, so without this a later OnClose would pay back coins that
    // went into an earlier run.
    coin = 0;
    isWatchedAds = false;
    CheckPreviewBlockPrice();
    if (scrollView) scrollView->ResetPosition();
    for (StartBlockItem* item : listBlockItems) item->ResetButton();
    ExtensionMethod::SetString(txtPriceStartBlock, "");
    SetStartBlockButtons(false);
    SetPreviewButtons(true);
    ExtensionMethod::SetShown(glowPreview, false);
    ExtensionMethod::SetShown(tickPreview, false);
    ExtensionMethod::SetString(txtPricePreviewBlock, GameConfig::PreviewBlockPrice());
    // A tour cut short by closing the popup does not carry its free boosts over.
    HideTutorial();
}

void PopupBoostItems::OnClose() {
    // The popup can still take taps while it fades out; a second one must not open home again or
    // act on a set-up that was already left.
    if (popupMng->ShownKey() != key) return;
    // coin holds the sum of what Spend took. After boosts for 200 and 100 it is 300, and those 300
    // go back. The tour's free boosts bypass Spend and add nothing.
    if (gameMng && coin != 0) gameMng->HeaderManager()->AddCoin(coin);
    coin = 0;
    chosenIndex = -1;
    popupMng->Open(PopupKey::HOME);
    BasePopup::OnClose();
}

// ---------------------------------------------------------------- the first-time tour

void PopupBoostItems::HideTutorial() {
    ExtensionMethod::SetShown(tutorialScreen, false);
    ExtensionMethod::SetShown(arrow, false);
}

int PopupBoostItems::BaseSortingOrder() const {
    // The canvas the popup is drawn with: the nearest one that sorts on its own.
    engine::Canvas* canvas = engine::Canvas::Of(popup);
    while (canvas && !canvas->isSortingRoot()) canvas = engine::Canvas::Of(canvas->node()->parent());
    return canvas ? canvas->sortingOrder() : 0;
}

void PopupBoostItems::SetArrowPosition(engine::Node* target) {
    if (!arrow || !target || !target->parent()) return;
    // The arrow becomes a sibling of the target, so that both local positions are measured in the
    // same space.
    arrow->SetParent(target->parent(), false);
    arrow->SetAsLastSibling();
    const engine::Vec3 at = target->localPosition();
    // Half of both widths plus the gap puts the arrow's centre to the left of the target. For a
    // target at x 100 and 200 wide and an arrow 40 wide, x is 100 - 120 - 15 = -35; with centred
    // pivots the arrow ends at -15 and the target begins at 0.
    const float x = at.x - (target->rectSize().x + arrow->rectSize().x) / 2 - ArrowGap;
    arrow->setLocalPosition({x, at.y, arrow->localPosition().z});
    // Above the tour's overlay: a layer of its own draws the target and takes its touches there.
    const int order = BaseSortingOrder() + TutorialTargetOrder;
    // A target that already sorts on its own keeps its order. Otherwise, with a base order of 10,
    // the target gets 13 and the arrow 14.
    if (!OwnLayer(target)) SetOwnLayer(target, order);
    SetOwnLayer(arrow, order + 1);
}

// ---------------------------------------------------------------- the start block

void PopupBoostItems::OnChooseBlock(int index) {
    if (index < 0 || index >= int(listBlockItems.size())) return;
    // The first choice must switch the buttons on before chosenIndex is set, or the row would at
    // once read as taken. Later choices may change the row freely until a block is taken; from
    // then on they are ignored.
    if (chosenIndex < 0)
        SetStartBlockButtons(true);
    else if (StartBlockTaken())
        return;
    chosenIndex = index;
    const StartBlockInfo& info = listBlockItems[size_t(index)]->BlockInfo();
    ExtensionMethod::SetString(txtPriceStartBlock, info.Price);
    for (size_t i = 0; i < listBlockItems.size(); ++i) {
        if (int(i) == index)
            listBlockItems[i]->ActiveButton();
        else
            listBlockItems[i]->DeactiveButton();
    }
    if (TutorialShown()) {
        // The layer given by SetArrowPosition doubles as the mark that the arrow has been here, so
        // choosing another row during the tour does not move it again.
        if (btnBuyStartBlock && !OwnLayer(btnBuyStartBlock->node()))
            SetArrowPosition(btnBuyStartBlock->node());
        ExtensionMethod::SetString(txtPriceStartBlock, TEXT_FREE);
        return;
    }
    CheckStartBlockPrice();
}

void PopupBoostItems::OnBuyStartBlock() {
    const StartBlockInfo* info = ChosenInfo();
    if (!info) return;
    // The tour gives the block without Spend, so neither the balance nor the refund sum changes,
    // and the arrow goes on to the preview.
    if (TutorialShown()) {
        BuyStartBlock(*info);
        SetArrowPosition(NodeOf(btnBuyPreviewBlock));
        return;
    }
    if (!Spend(info->Price, btnBuyStartBlockAnim)) return;
    // The charge may have put the other boost out of reach, so its price is coloured again. With
    // 250 coins, a block for 200 leaves 50, and a preview for 100 turns red.
    CheckPreviewBlockPrice();
    BuyStartBlock(*info);
}

void PopupBoostItems::BuyStartBlock(const StartBlockInfo& blockInfo) {
    TakeStartBlock();
    AnalyticsEventHelper::BuyStartBlock(blockInfo.BlockId);
    AFTrackingEvents::CoinUse(AFTrackingEvents::USE_START_BLOCK, blockInfo.Price, Data().Coin());
}

void PopupBoostItems::OnWatchAdsStartBlock() {
    if (!ChosenInfo()) return;
    AdsController::Instance().ShowRewardedAd(RewardedPlacement::HigherStartBlock,
                                             WhileAlive(&PopupBoostItems::OnEarnStartBlock));
}

void PopupBoostItems::OnEarnStartBlock() {
    const StartBlockInfo* info = ChosenInfo();
    // The video answers late. If the popup was left in the meantime the choice is gone, and no
    // block is given.
    if (!info) return;
    isWatchedAds = true;
    TakeStartBlock();
    AnalyticsEventHelper::WatchAdsStartBlock(info->BlockId);
}

void PopupBoostItems::TakeStartBlock() {
    // There is no range check here: callers must have seen ChosenInfo return a row first.
    listBlockItems[size_t(chosenIndex)]->ActiveTick();
    SetStartBlockButtons(false);
    if (gameMng) gameMng->PlaySound("purchase");
}

void PopupBoostItems::SetStartBlockButtons(bool interactable) {
    ExtensionMethod::SetInteractable(btnWatchAdsStartBlock, interactable);
    ExtensionMethod::SetInteractable(btnBuyStartBlock, interactable);
}

void PopupBoostItems::CheckStartBlockPrice() {
    const StartBlockInfo* info = ChosenInfo();
    // With no row chosen the price counts as out of reach. OnChooseBlock colours the label again
    // once there is a row.
    ColorPrice(txtPriceStartBlock, info && Data().Coin() >= info->Price);
}

// ---------------------------------------------------------------- the preview

void PopupBoostItems::OnBuyPreviewBlock() {
    if (TutorialShown()) {
        BuyPreviewBlock();
        SetArrowPosition(NodeOf(btnPlay));
        return;
    }
    // Nothing is handed over unless the charge succeeds, and the start block's price is then
    // coloured against what is left.
    if (!Spend(GameConfig::PreviewBlockPrice(), btnBuyPreviewBlockAnim)) return;
    CheckStartBlockPrice();
    BuyPreviewBlock();
}

void PopupBoostItems::BuyPreviewBlock() {
    TakePreviewBlock();
    AFTrackingEvents::CoinUse(AFTrackingEvents::USE_PREVIEW_BLOCK, GameConfig::PreviewBlockPrice(),
                              Data().Coin());
    AnalyticsEventHelper::BuyPreviewBlock();
}

void PopupBoostItems::OnWatchAdsPreviewBlock() {
    AdsController::Instance().ShowRewardedAd(RewardedPlacement::PreviewBlock,
                                             WhileAlive(&PopupBoostItems::OnEarnPreviewBlock));
}

void PopupBoostItems::OnEarnPreviewBlock() {
    isWatchedAds = true;
    TakePreviewBlock();
    AnalyticsEventHelper::WatchAdsPreviewBlock();
}

void PopupBoostItems::TakePreviewBlock() {
    Data().UpdateDailyQuest(DailyQuestKey::USE_PREVIEW_NEXT_BLOCK);
    // The board keeps this flag, not the popup; OnPlay reads it back to decide whether the footer
    // shows the preview's coin bar.
    if (gameMng) gameMng->BoardManager()->SetIsPreviewed(true);
    SetPreviewButtons(false);
    ExtensionMethod::SetShown(glowPreview, true);
    ExtensionMethod::SetShown(tickPreview, true);
    if (gameMng) gameMng->PlaySound("purchase");
}

void PopupBoostItems::SetPreviewButtons(bool interactable) {
    ExtensionMethod::SetInteractable(btnWatchAdsPreviewBlock, interactable);
    ExtensionMethod::SetInteractable(btnBuyPreviewBlock, interactable);
}

void PopupBoostItems::CheckPreviewBlockPrice() {
    ColorPrice(txtPricePreviewBlock, Data().Coin() >= GameConfig::PreviewBlockPrice());
}

// ---------------------------------------------------------------- coins, ads, play

bool PopupBoostItems::Spend(int price, engine::Animator* buttonAnim) {
    if (!gameMng) return false;
    // A balance equal to the price is enough; only a smaller one is refused, and then neither the
    // balance nor coin changes.
    if (Data().Coin() < price) {
        if (buttonAnim) buttonAnim->SetTrigger("Error");
        gameMng->PlaySound("not-enough-coin");
        return false;
    }
    gameMng->HeaderManager()->AddCoin(-price);
    coin += price;
    return true;
}

std::function<void()> PopupBoostItems::WhileAlive(void (PopupBoostItems::*action)()) {
    // The token is copied into the closure, so the check does not read this, which may no longer
    // exist when the answer comes. The action is called only after the token proves alive.
    return [this, action, life = life] {
        if (life.expired())
            engine::Log::Warning("run set-up: an answer came after its scene had gone; it is dropped");
        else
            (this->*action)();
    };
}

void PopupBoostItems::OnRemoveAds() {
    IAPController::Instance().BuyProductID(IAPController::ProductId::REMOVE_ADS,
                                           WhileAlive(&PopupBoostItems::OnRemoveAdsSuccess));
}

void PopupBoostItems::OnRemoveAdsSuccess() {
    if (gameMng) {
        gameMng->SetIsRemovedAds();
        gameMng->PlaySound("purchase");
    }
    ExtensionMethod::SetInteractable(btnRemoveAds, false);
}

void PopupBoostItems::OnPlay() {
    if (!gameMng || popupMng->ShownKey() != key) return;
    gameMng->SetGameStatus(GameState::IS_PAUSING);
    BoardManager* board = gameMng->BoardManager();
    // Read before chosenIndex is cleared below. A row that was chosen but not paid for does not
    // count, and the board then gets id 0.
    const StartBlockInfo* taken = StartBlockTaken() ? ChosenInfo() : nullptr;
    // The id has to be set before SpawnNewBlock, which makes the run's first block.
    board->SetNextId(taken ? taken->BlockId : 0);
    board->SpawnNewBlock();
    gameMng->FooterManager()->SetActivePreviewCoinTaskbar(!board->IsPreviewed());
    chosenIndex = -1;
    // The base version is called on purpose: this class's own OnClose would refund the coins and
    // open home.
    BasePopup::OnClose();
    gameMng->HeaderManager()->ChangeBestScore(gameMng->BestScoreOfMode());
    gameMng->ReloadRank();
    // A video watched for either boost spares the player the ad at the start of this run.
    if (!isWatchedAds) AdsController::Instance().ShowInterstitialAd(InterstitialPlacement::NewGame);
    HideTutorial();
    AnalyticsEventHelper::StartPlaying(Data().GameMode());
    RunStartEvent::Send(*gameMng,
                        gameMng->LevelWay.empty() ? AFTrackingEvents::WAY_NEW_RUN : gameMng->LevelWay);
}

BRICKMOOR_REGISTER_POPUP(Gameplay, BOOST_ITEMS, PopupBoostItems);

}  // namespace Vexbrook
