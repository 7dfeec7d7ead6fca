/*
 * Installs the subclass's animation as soon as the cell wakes, so updateCellMethods is set before
 * the first closeness value comes; while it is empty, updates pass without effect.
 */
#include "game/ui/ScrollCell.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "game/ui/ExtensionMethod.h"

namespace Vexbrook {

void ScrollCell::Awake() {
    SetAnimation();
}

void ScrollCell::SetAction(std::function<void()> action) {
    auto* button = node()->GetComponentInChildren<engine::Button>(true);
    // A cell without a button stays as it is, and action is dropped.
    if (!button) {
        engine::Log::Warningf("scroll cell \"{}\" has no button to choose it with", node()->name());
        return;
    }
    KeshCore::ExtensionMethod::SetAction(button, std::move(action), true);
}

void ScrollCell::UpdateState(float normalizeTime) {
    if (updateCellMethods) updateCellMethods(normalizeTime);
}

}  // namespace Vexbrook
