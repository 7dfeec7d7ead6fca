/*
 * Builds the cells for choosing and buying backgrounds, and puts the chosen one into the scene.
 * The constructor loads the pictures, finds the scene's renderer and lets the scroll view make the
 * pages, which come back through onFill to be wired and collected in listItem. After that the
 * stored choice and ownership decide what the cells show: OnStart redraws them, a purchase only
 * unlocks, and OnChangeBackground stores the choice, moves the markers and fades the scene
 * picture.
 */
#include "game/popup/PopupBackground.h"

#include <algorithm>
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/app/CosmeticSprites.h"
#include "game/data/AFTrackingEvents.h"
#include "game/data/DataManager.h"
#include "game/gameplay/GameManager.h"
#include "game/meta/Cosmetics.h"
#include "game/popup/BackgroundItem.h"
#include "game/popup/PopupAchivement.h"
#include "game/popup/PopupManager.h"
#include "game/popup/PopupRegistry.h"
#include "game/popup/TypingHint.h"
#include "game/ui/AnimationUIExtension.h"
#include "game/ui/ExtensionMethod.h"
#include "game/ui/MyScrollView.h"
#include "game/ui/PresetCurves.h"
#include "game/ui/TransformUtils.h"

namespace Vexbrook {
namespace {
// The cosmetics reach the background popup of the scene being played, whose cells exist even
// while it is closed, through the interface they declare.
[[maybe_unused]] const bool registered = IBackgroundPopup::SetFinder([]() -> IBackgroundPopup* {
    PopupManager* popups = PopupManager::Active();
    if (!popups || !popups->HasPopup(PopupKey::BACKGROUND)) return nullptr;
    return popups->GetPopup<PopupBackground>(PopupKey::BACKGROUND);
});

using KeshCore::ExtensionMethod;
using KeshCore::TransformUtils;

constexpr ConsumePrice Coins(int n) {
    return {ConsumeType::Coin, n};
}
constexpr ConsumePrice Trophies(int n) {
    return {ConsumeType::Trophy, n};
}

}  // namespace

// Entry i prices background MIN_BG_INDEX_CAN_BUY + i: entry 1 is background 8 at 1000 coins, entry
// 2 is background 9 at 100 trophies.
const std::array<ConsumePrice, 13> PopupBackground::prices = {
    Trophies(100), Coins(1000), Trophies(100), Trophies(100), Coins(1000),   Trophies(100), Coins(1000),
    Coins(1000),   Coins(1000), Trophies(100), Coins(1000),   Trophies(100), Coins(1000)};

// ---------------------------------------------------------------- one background

PopupBackground::ItemModel PopupBackground::ItemModel::Find(engine::Node* item, int index) {
    // Parts that are not found stay null, and a null item gives a model with only Index set. The
    // price parts are searched under btnBuy alone, because "Text" and "Image" are names other
    // parts of the cell could share.
    ItemModel m;
    m.Index = index;
    if (!item) return m;
    m.imgPreview = TransformUtils::GetRecursive<engine::Image>(item, "imgPreview");
    m.btnSelect = TransformUtils::GetRecursive<engine::Button>(item, "btnChange");
    m.Selected = TransformUtils::GetTransformRecursive(item, "Selected");
    m.icSelected = TransformUtils::GetTransformRecursive(item, "icSelected");
    m.Lock = TransformUtils::GetTransformRecursive(item, "Lock");
    if (m.Lock) {
        m.btnUnlock = TransformUtils::GetRecursive<engine::Button>(m.Lock, "btnUnlock");
        m.btnBuy = TransformUtils::GetRecursive<engine::Button>(m.Lock, "btnBuy");
    }
    if (m.btnBuy) {
        m.txtPrice = TransformUtils::GetRecursive<engine::Text>(m.btnBuy->node(), "Text");
        m.icon = TransformUtils::GetRecursive<engine::Image>(m.btnBuy->node(), "Image");
    }
    return m;
}

void PopupBackground::ItemModel::SetSelected(bool selected) const {
    ExtensionMethod::SetShown(Selected, selected);
    ExtensionMethod::SetShown(icSelected, selected);
    ExtensionMethod::SetShown(btnSelect, !selected);
}

// ---------------------------------------------------------------- construction

PopupBackground::PopupBackground(PopupManager* popupMng)
    : CosmeticsPopup(popupMng, PopupKey::BACKGROUND, "Popup/PopupBackground", "Require") {
    // Ownership and pictures have to be ready before scrollView->Init, because filling a page
    // reads both.
    Cosmetics::InitUnlockedJson();
    Backgrounds = CosmeticSprites::Backgrounds();
    FindSceneBackground();
    SelectBarAnimator = TransformUtils::GetRecursive<engine::Animator>(popup, "SelectBar");
    scrollView = TransformUtils::GetRecursive<MyScrollView>(popup, "MyScrollView");
    if (!scrollView) {
        engine::Log::Error("backgrounds: no \"MyScrollView\" in the popup; no background can be chosen");
    } else {
        scrollView->OnScroll = [this](float t) { OnUpdateSelectBar(t); };
        scrollView->OnFill = [this](int stage, engine::Node* cell) { onFill(stage, cell); };
        // On while the pages are made, so that each wakes up with its parts.
        popup->SetActive(true);
        // Rounds down to whole pages, since FillItem reads Backgrounds without a range check: 20
        // pictures make 5 pages, and 22 would too.
        scrollView->Init(int(Backgrounds.size()) / ItemsPerPage);
        popup->SetActive(false);
    }
    // The scene takes the stored background here, without a fade and before the popup is first
    // opened. The empty test is needed because SelectedIndex falls back to 0, which an empty list
    // does not have.
    if (imgBackground && !Backgrounds.empty()) imgBackground->sprite = Backgrounds[size_t(SelectedIndex())];
}

// Looks for the picture under the parent of the game manager's node. Without it the cells still
// work; OnChangeBackground skips the fade and the swap.
void PopupBackground::FindSceneBackground() {
    engine::Node* scene = gameMng ? gameMng->node()->parent() : nullptr;
    engine::Node* background = scene ? scene->Find("Background") : nullptr;
    imgBackground = background ? background->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (!imgBackground)
        engine::Log::Error("backgrounds: the scene has no \"Background\" picture; choices are only stored");
}

int PopupBackground::SelectedIndex() const {
    const int index = DataManager::Instance().IndexBackground();
    if (index >= 0 && index < int(Backgrounds.size())) return index;
    engine::Log::Warningf("backgrounds: the stored choice {} names no background; background 0 is shown",
                          index);
    return 0;
}

std::optional<ConsumePrice> PopupBackground::PriceOf(int index) {
    // Background 7 gives 0, the first entry. Background 6 gives -1 and background 20 gives 13, so
    // both have no price; ShowItem tells the earned one from the one past the table.
    const int i = index - MIN_BG_INDEX_CAN_BUY;
    if (i < 0 || i >= int(prices.size())) return std::nullopt;
    return prices[size_t(i)];
}

// Appends a page's cells in the order the pages arrive. Item finds a background by its position in
// listItem, so the pages must come from 0 upwards without a gap for position and Index to agree.
void PopupBackground::onFill(int stage, engine::Node* cell) {
    auto* page = cell->GetComponent<BackgroundItem>();
    if (!page) {
        engine::Log::Errorf("backgrounds: page {} is not a BackgroundItem; it stays empty", stage);
        return;
    }
    page->Build(stage);
    const int selected = SelectedIndex();
    for (const ItemModel& item : page->items) {
        FillItem(item, selected);
        listItem.push_back(item);
    }
}

void PopupBackground::FillItem(const ItemModel& item, int selected) {
    const int index = item.Index;
    if (const std::optional<ConsumePrice> price = PriceOf(index)) ShowPrice(item.txtPrice, item.icon, *price);
    // The handlers capture the index and not the item, so they do not depend on where a model is
    // stored; listItem holds copies and moves them as it grows.
    Wire(item.btnUnlock, [this, index] { onUnlockBackground(index); });
    Wire(item.btnBuy, [this, index] { onBuyBackground(index); });
    if (item.imgPreview) item.imgPreview->sprite = Backgrounds[size_t(index)];
    Wire(item.btnSelect, [this, index] { OnChangeBackground(index); });
    ShowItem(item, selected);
}

void PopupBackground::ShowItem(const ItemModel& item, int selected) const {
    const int index = item.Index;
    // Owning a background hides Lock, and with it both buttons, which Find looked up beneath it.
    // When locked, background 3 offers btnUnlock and background 8 offers btnBuy, while one past
    // the price table offers neither.
    const bool owned = Cosmetics::BackgroundIsUnlocked(index);
    const bool earned = index < MIN_BG_INDEX_CAN_BUY;
    const bool priced = PriceOf(index).has_value();
    if (!owned && !earned && !priced)
        engine::Log::Warningf("backgrounds: background {} has no price; it stays locked", index);
    item.SetSelected(index == selected);
    ExtensionMethod::SetShown(item.Lock, !owned);
    ExtensionMethod::SetShown(item.btnUnlock, earned);
    ExtensionMethod::SetShown(item.btnBuy, !earned && priced);
}

// ---------------------------------------------------------------- showing

void PopupBackground::OnStart() {
    CosmeticsPopup::OnStart();
    if (hint) hint->Hide();
    // The store is the truth: whatever changed it while the popup was closed shows now.
    const int selected = SelectedIndex();
    for (const ItemModel& item : listItem) ShowItem(item, selected);
    RecolourPrices();
    if (!scrollView) return;
    JumpToPage(selected / ItemsPerPage);
    // The bar is set by hand for the page just jumped to, so it is right at once and does not wait
    // for a scroll callback.
    OnUpdateSelectBar(scrollView->NormalizedPosition());
}

void PopupBackground::JumpToPage(int page) {
    if (page < 0 || page >= scrollView->maxItem) return;
    // Motion left over from the last time the popup was open would carry the strip off the page
    // set below.
    scrollView->isScrolling = scrollView->isInertia = false;
    scrollView->velocity = scrollView->direction = {};
    if (scrollView->curIndex != page) scrollView->LefpToStage(page);
    // The content moves opposite to the page: with a fillOrigin of 1, a page listed at x = 800
    // puts the content at x = -800. Its z is kept.
    const engine::Vec2 rest = scrollView->listPosition[size_t(page)] * -float(scrollView->fillOrigin);
    const engine::Vec3 at = scrollView->content->localPosition();
    scrollView->content->setLocalPosition({rest.x, rest.y, at.z});
}

void PopupBackground::OnUpdateSelectBar(float normalized) {
    if (!SelectBarAnimator) return;
    // The clip serves as a slider: Play sets its time from the scroll position, and the
    // zero-length Update applies that pose without letting time run.
    SelectBarAnimator->Play(SELECT_BAR_ANIMATION, normalized);
    SelectBarAnimator->Update(0);
}

void PopupBackground::RecolourPrices(std::optional<ConsumeType> only) {
    for (const ItemModel& item : listItem)
        if (auto price = PriceOf(item.Index); price && (!only || price->type == *only))
            ColorPrice(item.txtPrice, *price);
}

const PopupBackground::ItemModel* PopupBackground::Item(int index) const {
    // The position in listItem stands for the background's index. The returned pointer holds only
    // until onFill appends again.
    if (index < 0 || index >= int(listItem.size())) return nullptr;
    return &listItem[size_t(index)];
}

void PopupBackground::updateUnlockBg(int index) {
    // Hiding the lock is enough, because SetSelected has already shown btnSelect on a cell that is
    // not selected, even while it was locked.
    if (const ItemModel* item = Item(index)) ExtensionMethod::SetShown(item->Lock, false);
}

// ---------------------------------------------------------------- locked backgrounds

void PopupBackground::onUnlockBackground(int index) {
    if (!hint) return;
    if (hint->icon) {
        const int blockId = Cosmetics::RequiredBlockId(index);
        auto* achievements = popupMng->HasPopup(PopupKey::ACHIEVEMENT)
                                 ? popupMng->GetPopup<PopupAchivement>(PopupKey::ACHIEVEMENT)
                                 : nullptr;
        std::vector<engine::SpritePtr> blocks = achievements
                                                    ? achievements->ListBlockSprs()
                                                    : CosmeticSprites::BlockSkin(Cosmetics::IndexBlockSkin());
        // The list can be empty when the skin's pictures did not load; the icon then keeps its
        // sprite and the hint is still typed.
        if (blockId < int(blocks.size())) hint->icon->sprite = blocks[size_t(blockId)];
    }
    hint->Type(TEXT_REQUIRE, true);
}

void PopupBackground::onBuyBackground(int index) {
    const std::optional<ConsumePrice> price = PriceOf(index);
    // Pay comes last, so a background that has no price or is already owned costs nothing; a
    // second tap after buying stops at the ownership test.
    if (!price || Cosmetics::BackgroundIsUnlocked(index) || !Pay(*price)) return;
    Cosmetics::UnlockBackground(index);
    updateUnlockBg(index);
    RecolourPrices(price->type);
    // Sent after the unlock, so the count includes this background.
    AFTrackingEvents::BackgroundGetPurchase(index, price->type, int(Cosmetics::BackgroundsUnlocked().size()));
    if (price->type == ConsumeType::Coin)
        AFTrackingEvents::CoinUse(AFTrackingEvents::USE_BACKGROUND, *price, DataManager::Instance().Coin());
}

// ---------------------------------------------------------------- choosing

void PopupBackground::OnChangeBackground(int index) {
    if (index < 0 || index >= int(Backgrounds.size()) || !Cosmetics::BackgroundIsUnlocked(index)) {
        engine::Log::Warningf("backgrounds: background {} is not owned; the scene keeps its own", index);
        return;
    }
    // The old marker is cleared before the new index is stored, because SelectedIndex reads the
    // store and would then name the new cell. Choosing the current background again clears its
    // marker and sets it back.
    if (const ItemModel* item = Item(SelectedIndex())) item->SetSelected(false);
    DataManager::Instance().SetIndexBackground(index);
    if (const ItemModel* item = Item(index)) item->SetSelected(true);
    if (imgBackground) {
        // The copy has to take the old picture before the next line replaces it.
        FadeFrom(imgBackground->sprite);
        imgBackground->sprite = Backgrounds[size_t(index)];
    }
    AFTrackingEvents::BackgroundUse(index);
}

void PopupBackground::FadeFrom(engine::SpritePtr old) {
    engine::CanvasGroup* blocker = popupMng->GroupHolder;
    // The group ignores touches while the picture fades; the completion callback below turns them
    // on again.
    if (blocker) blocker->blocksRaycasts = false;
    // A choice made while one still fades starts over from the picture the scene has now.
    if (fadeCopy) engine::Engine::Current().QueueDestroy(fadeCopy);
    engine::Node* real = imgBackground->node();
    fadeCopy = real->parent()->CreateChild("BackgroundFade");
    fadeCopy->setLocalPosition(real->localPosition());
    fadeCopy->setLocalScale(real->localScale());
    auto* copy = fadeCopy->AddComponent<engine::SpriteRenderer>();
    copy->sprite = std::move(old);
    copy->size = imgBackground->size;
    // One order higher, the copy covers the new picture and reveals it as its alpha falls from 1
    // to 0.
    copy->setSortingOrder(imgBackground->sortingOrder() + 1);
    engine::Node* mine = fadeCopy;
    AnimationUIExtension::DOSpriteFadeColor(copy, PresetCurves::InOutEase, engine::Color::White(),
                                            {1, 1, 1, 0}, FadeSeconds)
        ->onComplete([this, mine, blocker] {
            // If a newer choice has replaced fadeCopy, this callback must leave everything alone:
            // the newer fade still needs its pointer, and its own callback will turn touches back
            // on.
            if (fadeCopy != mine) return;
            engine::Engine::Current().QueueDestroy(mine);
            fadeCopy = nullptr;
            if (blocker) blocker->blocksRaycasts = true;
        });
}

BRICKMOOR_REGISTER_POPUP(Gameplay, BACKGROUND, PopupBackground);

}  // namespace Vexbrook
