/*
 * Shows one achievement tile by looking up its picture and count text by name below its node, then
 * writing to them on request. The lookups happen in Awake, so the setters have nothing to write to
 * before it has run.
 */
#include "game/popup/AchievementItem.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/ExtensionMethod.h"
#include "game/ui/TransformUtils.h"

namespace Vexbrook {

void AchievementItem::Awake() {
    icBlock = KeshCore::TransformUtils::GetRecursive<engine::Image>(node(), "icBlock");
    txtNumber = KeshCore::TransformUtils::GetRecursive<engine::Text>(node(), "txtNumber");
    if (!icBlock || !txtNumber)
        engine::Log::Errorf("achievement tile \"{}\" lacks \"icBlock\" or \"txtNumber\"", node()->name());
}

void AchievementItem::SetSprite(engine::SpritePtr spr) {
    // A picture set before Awake, or on a tile without "icBlock", is dropped silently.
    if (icBlock) icBlock->sprite = std::move(spr);
}

void AchievementItem::SetAmount(const std::string& text) {
    KeshCore::ExtensionMethod::SetString(txtNumber, FORMAT_TEXT_AMOUNT, text);
}

BRICKMOOR_REGISTER_COMPONENT(AchievementItem);

}  // namespace Vexbrook
