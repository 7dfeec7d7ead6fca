/*
 * Drives one row of a list of start blocks: a button with the block's sprite, a glow and a tick.
 * Awake finds the parts and hides both marks, and OnFill then ties the row to a block and a press
 * action. The remaining methods only change the look, and the row does not decide by itself when
 * it is selected.
 */
#include "game/popup/StartBlockItem.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/data/Const.h"
#include "game/gameplay/BoardManager.h"
#include "game/gameplay/GameManager.h"
#include "game/ui/ExtensionMethod.h"
#include "game/ui/TransformUtils.h"

namespace Vexbrook {
namespace {
using KeshCore::ExtensionMethod;
using KeshCore::TransformUtils;
}  // namespace

// Has to run before OnFill, which uses the button and image found here and does not search for
// them.
void StartBlockItem::Awake() {
    btn = TransformUtils::GetRecursive<engine::Button>(node(), "btn");
    img = btn ? btn->node()->GetComponent<engine::Image>() : nullptr;
    if (!img) engine::Log::Warningf("start block row \"{}\" has no \"btn\" with an image", node()->name());
    glow = TransformUtils::GetTransformRecursive(node(), "Glow");
    tick = TransformUtils::GetTransformRecursive(node(), "Tick");
    ExtensionMethod::SetShown(glow, false);
    ExtensionMethod::SetShown(tick, false);
}

void StartBlockItem::OnFill(GameManager* gameMng, const StartBlockInfo& info, std::function<void()> action) {
    blockInfo = info;
    KeshCore::ExtensionMethod::SetAction(btn, std::move(action));
    BoardManager* board = gameMng ? gameMng->BoardManager() : nullptr;
    // Without a board the row keeps its block info and action, but its sprite and button name stay
    // unchanged.
    if (!board) return;
    if (img) img->sprite = board->GetBlockSprite(info.BlockId);
    // Every row's button is "btn" in the template; its own name lets a script press one row.
    if (btn) btn->node()->setName("btnBlock" + board->GetBlockValue(info.BlockId));
}

void StartBlockItem::ActiveButton() {
    if (img) img->setColor(engine::Color::White());
    ExtensionMethod::SetShown(glow, true);
}

// Dims the image and removes the glow but leaves the tick as it was; only ResetButton takes the
// tick away.
void StartBlockItem::DeactiveButton() {
    if (img) img->setColor(Const::BlurColor);
    ExtensionMethod::SetShown(glow, false);
}

void StartBlockItem::ActiveTick() {
    ExtensionMethod::SetShown(tick, true);
}

void StartBlockItem::ResetButton() {
    if (img) img->setColor(engine::Color::White());
    ExtensionMethod::SetShown(glow, false);
    ExtensionMethod::SetShown(tick, false);
}

bool StartBlockItem::GlowShown() const {
    // A row without a glow node reports false.
    return glow && glow->activeSelf();
}

bool StartBlockItem::TickShown() const {
    return tick && tick->activeSelf();
}

BRICKMOOR_REGISTER_COMPONENT(StartBlockItem);

}  // namespace Vexbrook
