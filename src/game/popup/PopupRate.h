#pragma once
#include <string>
#include <vector>
#include "game/popup/BasePopup.h"

namespace engine {
class Button;
class Node;
}  // namespace engine

namespace Vexbrook {

// The five-star rating form. The stars chosen are kept only once sent; a satisfied player (more
// than three stars) is taken to the store page to rate the game there.
class PopupRate final : public BasePopup {
public:
    static constexpr int StoreRatingAbove = 3;

    explicit PopupRate(PopupManager* popupMng);
    std::string GetPopupPath() const override { return "Popup/PopupRate"; }

    // Forgets stars chosen but not sent and goes back to the settings.
    void OnClose() override;
    // The star of index i (0-based) was tapped: i + 1 stars.
    void OnChooseStar(int i);
    void OnRate();
    int Star() const { return star; }

private:
    void ShowStars();

    int star = 0;
    // The "icStar" of each star button, in the order the buttons are found.
    std::vector<engine::Node*> listIcStar;
    engine::Button* btnRate = nullptr;
};

}  // namespace Vexbrook
