#pragma once
#include <array>
#include <functional>
#include "game/popup/PopupBackground.h"
#include "game/ui/ScrollCell.h"

namespace Vexbrook {

// One page of the background list: four backgrounds, found under the cell as "Item (0)" to
// "Item (3)". A page further from the centre of the view sits a little smaller.
class BackgroundItem : public ScrollCell {
public:
    static constexpr const char* FORMAT_ITEM = "Item ({0})";
    static constexpr float FarScale = 0.9f;

    std::array<PopupBackground::ItemModel, PopupBackground::ItemsPerPage> items{};
    int stage = 0;

    int GetIndex(int i) const { return stage * PopupBackground::ItemsPerPage + i; }
    // Becomes page stage and finds its four backgrounds.
    void Build(int page);

    void SetAnimation() override;
    // The page's buttons belong to its backgrounds: paging goes by dragging, never by a tap.
    void SetAction(std::function<void()> action) override;
};

}  // namespace Vexbrook
