/*
 * Lays out a centred row of icons from a pool that grows out of one template icon. Show reuses
 * pooled icons, has Clone make those it lacks, sizes them by FitScale and hides the surplus. It
 * returns early on an empty pool, because Clone and FitScale both need the first icon.
 */
#include "game/popup/MilestoneIconRow.h"

#include <string>
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Image.h"

namespace Vexbrook {

MilestoneIconRow::MilestoneIconRow(engine::Image* first, const char* popupName) {
    if (first && first->node()->rect()) {
        listImg.push_back(first);
        iconScale = first->node()->localScale();
    } else
        engine::Log::Errorf("{}: no block icon in the template; its blocks are not shown", popupName);
}

engine::Image* MilestoneIconRow::Clone() {
    const engine::Image* first = listImg.front();
    engine::Node* node =
        first->node()->parent()->CreateChild(first->node()->name() + std::to_string(listImg.size()));
    node->AddRect() = *first->node()->rect();
    // Uses the scale saved by the constructor, since Show may have shrunk the first icon by now.
    node->setLocalScale(iconScale);
    auto* image = node->AddComponent<engine::Image>();
    image->type = first->type;
    image->preserveAspect = first->preserveAspect;
    image->raycastTarget = first->raycastTarget;
    image->setColor(first->color());
    listImg.push_back(image);
    return image;
}

// Five icons 160 wide at scale 1 need 4 x 200 + 160 = 960; a parent 720 wide gives 0.75. A parent
// of no width, or none, gives 1.
float MilestoneIconRow::FitScale(int count) const {
    const engine::Node* icon = listImg.front()->node();
    const float room = icon->parent() ? icon->parent()->rectSize().x : 0;
    const float width = Spacing * float(count - 1) + icon->rectSize().x * iconScale.x;
    return room > 0 && width > room ? room / width : 1.f;
}

void MilestoneIconRow::Show(const std::vector<engine::SpritePtr>& sprites) {
    if (listImg.empty()) return;
    const float y = listImg.front()->node()->anchoredPosition().y;
    const int count = int(sprites.size());
    const float fit = FitScale(count);
    for (int i = 0; i < count; ++i) {
        engine::Image* icon = i < int(listImg.size()) ? listImg[size_t(i)] : Clone();
        icon->sprite = sprites[size_t(i)];
        // Three icons at fit 1 stand at -200, 0 and 200; at fit 0.75, at -150, 0 and 150.
        icon->node()->setAnchoredPosition({fit * Spacing / 2 * float(2 * i + 1 - count), y});
        icon->node()->setLocalScale({iconScale.x * fit, iconScale.y * fit, iconScale.z});
        icon->node()->SetActive(true);
    }
    for (size_t i = size_t(count); i < listImg.size(); ++i) listImg[i]->node()->SetActive(false);
}

}  // namespace Vexbrook
