#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>
#include "game/core/GameEnums.h"
#include "game/popup/CosmeticsPopup.h"

namespace engine {
class Button;
class Image;
class Node;
class ScrollRect;
class Text;
}  // namespace engine

namespace Vexbrook {

// The block skins, one row each in a scrolling list: bought with coins or trophies, and chosen
// for the whole game at once (the board redraws every block in the new skin).
class PopupBlocksCollection final : public CosmeticsPopup {
public:
    // By skin index.
    static const std::array<ConsumePrice, 5> prices;

    // One skin's row, found by its parts' names.
    struct ItemBlockSkin {
        engine::Node* backSelected = nullptr;
        engine::Node* iconSelected = nullptr;
        engine::Node* objLock = nullptr;
        engine::Button* btnChange = nullptr;
        engine::Button* btnUnlock = nullptr;
        engine::Text* txtPrice = nullptr;
        engine::Image* icon = nullptr;

        static ItemBlockSkin Find(engine::Node* row);
        // Both markers on and the change button hidden, or the reverse.
        void SetSelected(bool selected) const;
    };

    explicit PopupBlocksCollection(PopupManager* popupMng);
    std::string GetPopupPath() const override { return "Popup/PopupBlocksCollection"; }

    void OnStart() override;
    void OnChangeSkin(int index);
    void OnUnlockSkin(int index);

    static std::optional<ConsumePrice> PriceOf(int index);
    const std::vector<ItemBlockSkin>& BlockSkins() const { return blockSkins; }
    engine::ScrollRect* ScrollView() const { return scrollView; }
    // Where the list opens for the chosen skin: the top for the first two, the middle for the
    // next two, the bottom for the rest.
    static float ScrollPositionOf(int skin);

private:
    void BuildRow(int index, engine::Node* row);
    // The lock and the markers, as the store has them.
    static void ShowRow(int index, const ItemBlockSkin& skin);
    void RecolourPrices(std::optional<ConsumeType> only = std::nullopt);
    // The board's block table and every block shown take the skin's pictures.
    static void RedrawBoard(int skin);

    std::vector<ItemBlockSkin> blockSkins;
    engine::ScrollRect* scrollView = nullptr;
};

}  // namespace Vexbrook
