/*
 * Turns a scroll cell into one page of backgrounds: Build binds the page's items to their global
 * indexes, and SetAnimation installs the function that scales the cell by its closeness to the
 * centre.
 */
#include "game/popup/BackgroundItem.h"

#include <fmt/format.h>
#include <algorithm>
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "game/ui/TransformUtils.h"

namespace Vexbrook {

void BackgroundItem::Build(int page) {
    stage = page;
    for (int i = 0; i < PopupBackground::ItemsPerPage; ++i) {
        engine::Node* item = KeshCore::TransformUtils::GetTransformRecursive(
            node(), fmt::format(fmt::runtime(FORMAT_ITEM), i));
        if (!item) engine::Log::Errorf("background page {}: no \"Item ({})\"", page, i);
        // GetIndex reads stage, so the page is stored before the loop. On page 2, item 3 becomes
        // background 2 * 4 + 3 = 11.
        items[size_t(i)] = PopupBackground::ItemModel::Find(item, GetIndex(i));
    }
}

void BackgroundItem::SetAnimation() {
    updateCellMethods = [this](float closeness) {
        // Closeness 1 gives full size, 0 gives 0.9 and 0.5 gives 0.95; the clamp keeps values
        // outside that range from scaling further.
        const float s = FarScale + (1 - FarScale) * std::clamp(closeness, 0.f, 1.f);
        node()->setLocalScale({s, s, 1});
    };
}

void BackgroundItem::SetAction(std::function<void()>) {}

BRICKMOOR_REGISTER_COMPONENT(BackgroundItem);

}  // namespace Vexbrook
