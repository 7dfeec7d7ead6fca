/*
 * Fills the list of block skins, sells them and applies the chosen one. The constructor turns each
 * child of the scroll list into a row whose position is its skin index, and that index links the
 * row, its price and its ownership. OnStart redraws the rows from the stored state. Buying a skin
 * only unlocks it; OnChangeSkin stores the choice, refreshes the pictures the achievement popup
 * keeps and redraws the board.
 */
#include "game/popup/PopupBlocksCollection.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/app/CosmeticSprites.h"
#include "game/data/AFTrackingEvents.h"
#include "game/data/DataManager.h"
#include "game/gameplay/BoardManager.h"
#include "game/gameplay/GameManager.h"
#include "game/meta/Cosmetics.h"
#include "game/popup/PopupAchivement.h"
#include "game/popup/PopupManager.h"
#include "game/popup/PopupRegistry.h"
#include "game/popup/TypingHint.h"
#include "game/ui/ExtensionMethod.h"
#include "game/ui/TransformUtils.h"

namespace Vexbrook {
namespace {
using KeshCore::ExtensionMethod;
using KeshCore::TransformUtils;
}  // namespace

// The position is the skin index itself, with no offset: skin 1 costs 1500 coins and skin 2 costs
// 150 trophies.
const std::array<ConsumePrice, 5> PopupBlocksCollection::prices = {
    ConsumePrice{ConsumeType::Coin, 0}, ConsumePrice{ConsumeType::Coin, 1500},
    ConsumePrice{ConsumeType::Trophy, 150}, ConsumePrice{ConsumeType::Coin, 1500},
    ConsumePrice{ConsumeType::Trophy, 150}};

PopupBlocksCollection::ItemBlockSkin PopupBlocksCollection::ItemBlockSkin::Find(engine::Node* row) {
    ItemBlockSkin s;
    s.backSelected = TransformUtils::GetTransformRecursive(row, "Selected");
    s.iconSelected = TransformUtils::GetTransformRecursive(row, "icSelected");
    s.objLock = TransformUtils::GetTransformRecursive(row, "Lock");
    s.btnChange = TransformUtils::GetRecursive<engine::Button>(row, "btnChange");
    s.btnUnlock = TransformUtils::GetRecursive<engine::Button>(row, "btnUnlock");
    // The price parts belong to the unlock button, so without it they stay null and the row has no
    // price to show.
    if (s.btnUnlock) {
        s.txtPrice = TransformUtils::GetRecursive<engine::Text>(s.btnUnlock->node(), "Text");
        s.icon = TransformUtils::GetRecursive<engine::Image>(s.btnUnlock->node(), "Image");
    }
    return s;
}

void PopupBlocksCollection::ItemBlockSkin::SetSelected(bool selected) const {
    ExtensionMethod::SetShown(backSelected, selected);
    ExtensionMethod::SetShown(iconSelected, selected);
    ExtensionMethod::SetShown(btnChange, !selected);
}

PopupBlocksCollection::PopupBlocksCollection(PopupManager* popupMng)
    : CosmeticsPopup(popupMng, PopupKey::BLOCKS_COLLECTION, "Popup/PopupBlocksCollection", "Require") {
    // Ownership has to be ready before the rows are built, because BuildRow shows each lock at
    // once.
    Cosmetics::InitUnlockedJson();
    scrollView = TransformUtils::GetRecursive<engine::ScrollRect>(popup, "ScrollView");
    engine::Node* content = scrollView ? scrollView->content() : nullptr;
    if (!content) {
        engine::Log::Error("skins: no \"ScrollView\" list in the popup; no skin can be chosen");
        return;
    }
    // The order of the children in the template decides which skin a row stands for; moving a
    // child gives it another skin's price and lock.
    for (int s = 0; s < content->childCount(); ++s) BuildRow(s, content->child(s));
}

std::optional<ConsumePrice> PopupBlocksCollection::PriceOf(int index) {
    if (index < 0 || index >= int(prices.size())) return std::nullopt;
    return prices[size_t(index)];
}

void PopupBlocksCollection::BuildRow(int index, engine::Node* row) {
    ItemBlockSkin skin = ItemBlockSkin::Find(row);
    // A row past the price table is still wired and can be chosen if its skin is owned, but
    // OnUnlockSkin refuses to sell it.
    if (auto price = PriceOf(index))
        ShowPrice(skin.txtPrice, skin.icon, *price);
    else
        engine::Log::Warningf("skins: row {} has no price; it cannot be bought", index);
    Wire(skin.btnChange, [this, index] { OnChangeSkin(index); });
    Wire(skin.btnUnlock, [this, index] { OnUnlockSkin(index); });
    ShowRow(index, skin);
    blockSkins.push_back(skin);
}

void PopupBlocksCollection::ShowRow(int index, const ItemBlockSkin& skin) {
    ExtensionMethod::SetShown(skin.objLock, !Cosmetics::BlockSkinIsUnlocked(index));
    skin.SetSelected(index == Cosmetics::IndexBlockSkin());
}

float PopupBlocksCollection::ScrollPositionOf(int skin) {
    // The position runs from 1 at the top to 0 at the bottom: skin 1 gives 1, skin 3 gives 0.5 and
    // skin 4 gives 0.
    if (skin <= 1) return 1;
    return skin <= 3 ? 0.5f : 0;
}

void PopupBlocksCollection::OnStart() {
    CosmeticsPopup::OnStart();
    if (hint) hint->Hide();
    // The store is the truth: whatever changed it while the popup was closed shows now.
    for (size_t s = 0; s < blockSkins.size(); ++s) ShowRow(int(s), blockSkins[s]);
    RecolourPrices();
    if (scrollView) {
        // Any leftover scrolling is stopped first, or it would carry the list away from the
        // position set next.
        scrollView->StopMovement();
        scrollView->setVerticalNormalizedPosition(ScrollPositionOf(Cosmetics::IndexBlockSkin()));
    }
}

void PopupBlocksCollection::RecolourPrices(std::optional<ConsumeType> only) {
    // With no argument all priced rows are coloured again. A purchase passes its own currency,
    // since that is the balance the payment changed.
    for (size_t s = 0; s < blockSkins.size(); ++s)
        if (auto price = PriceOf(int(s)); price && (!only || price->type == *only))
            ColorPrice(blockSkins[s].txtPrice, *price);
}

void PopupBlocksCollection::OnChangeSkin(int index) {
    if (!Cosmetics::BlockSkinIsUnlocked(index)) {
        engine::Log::Warningf("skins: skin {} is not owned; the blocks keep theirs", index);
        return;
    }
    // Going through all rows clears the old marker without needing to know which skin was chosen
    // before.
    for (size_t s = 0; s < blockSkins.size(); ++s) blockSkins[s].SetSelected(int(s) == index);
    // The choice is stored before ReloadBlocksSprite is called, because that method loads the
    // pictures of the chosen skin.
    Cosmetics::SetIndexBlockSkin(index);
    if (popupMng->HasPopup(PopupKey::ACHIEVEMENT))
        if (auto* achievements = popupMng->GetPopup<PopupAchivement>(PopupKey::ACHIEVEMENT))
            achievements->ReloadBlocksSprite();
    RedrawBoard(index);
    AFTrackingEvents::BlockUse(index);
}

void PopupBlocksCollection::RedrawBoard(int skin) {
    GameManager* game = GameManager::Instance();
    BoardManager* board = game ? game->BoardManager() : nullptr;
    std::vector<engine::SpritePtr> sprites = CosmeticSprites::BlockSkin(skin);
    // An empty list means the skin's pictures did not load; the board then keeps the ones it has.
    if (board && !sprites.empty()) board->UpdateSkinSprites(sprites);
}

void PopupBlocksCollection::OnUnlockSkin(int index) {
    const std::optional<ConsumePrice> price = PriceOf(index);
    // Payment is the last test, so a tap on an owned or unpriced skin takes nothing, and a refused
    // payment unlocks nothing.
    if (!price || Cosmetics::BlockSkinIsUnlocked(index) || !Pay(*price)) return;
    Cosmetics::UnlockBlockSkin(index);
    // The cast is sound because PriceOf has already turned away negative indexes; the test covers
    // a price that has no row in the list.
    if (size_t(index) < blockSkins.size()) {
        // The new skin is not chosen yet, so its change button is shown for the player to pick it.
        ExtensionMethod::SetShown(blockSkins[size_t(index)].btnChange, true);
        ExtensionMethod::SetShown(blockSkins[size_t(index)].objLock, false);
    }
    RecolourPrices(price->type);
    if (price->type == ConsumeType::Coin)
        AFTrackingEvents::CoinUse(AFTrackingEvents::USE_BLOCK_SKIN, *price, DataManager::Instance().Coin());
}

BRICKMOOR_REGISTER_POPUP(Gameplay, BLOCKS_COLLECTION, PopupBlocksCollection);

}  // namespace Vexbrook
