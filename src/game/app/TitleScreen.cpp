/*
 * Connects the title scene's play button to a click counter, writing the count to the log and to a
 * label.
 */
#include "game/app/TitleScreen.h"

#include <fmt/format.h>
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Vexbrook {

void TitleScreen::Awake() {
    // The label is optional: without it clicks are still counted and logged, whereas a missing
    // button ends the set-up.
    txtClicks = engine::FindChild<engine::Text>(node(), "txtClicks");
    auto* btnPlay = engine::FindChild<engine::Button>(node(), "btnPlay");
    if (!btnPlay) {
        engine::Log::Error("title scene: no button \"btnPlay\"");
        return;
    }
    btnPlay->onClick.AddListener([this] {
        ++clicks;
        engine::Log::Infof("Play clicked ({})", clicks);
        if (txtClicks) txtClicks->text = fmt::format("clicked {} time{}", clicks, clicks == 1 ? "" : "s");
    });
}

BRICKMOOR_REGISTER_COMPONENT(TitleScreen);

}  // namespace Vexbrook
