/*
 * Types a hint line out character by character, then holds it and hides its node. Type measures
 * and places the whole line before starting the routine, and the running handle is what Typing
 * reports and what Type and Hide stop.
 */
#include "game/popup/TypingHint.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

namespace Vexbrook {

void TypingHint::Type(const std::string& line, bool withIcon) {
    if (!text) {
        engine::Log::Warningf("hint \"{}\" has no text to type \"{}\" in", node()->name(), line);
        return;
    }
    node()->SetActive(true);
    StopRoutine(running);
    // Measured whole first, so that the words do not drift while they are typed.
    text->text = line;
    // An icon that was asked for but is not set counts as no icon, both here and in the routine.
    Place(text->preferredWidth(), withIcon && icon);
    running = StartRoutine(TypeRoutine(engine::Utf8::Decode(line), withIcon && icon));
}

void TypingHint::Hide() {
    StopRoutine(running);
    running = {};
    node()->SetActive(false);
}

void TypingHint::Place(float textWidth, bool withIcon) {
    const float iconWidth = withIcon ? icon->node()->rectSize().x + IconGap : 0;
    // Text 200 wide with an icon of 40 takes 254 in all: left is -127, the words end at 73 and the
    // icon spans 87 to 127.
    const float left = -(textWidth + iconWidth) / 2;
    engine::Node* line = text->node();
    line->setAnchoredPosition({left + line->rectSize().x / 2, line->anchoredPosition().y});
    if (withIcon)
        icon->node()->setAnchoredPosition({left + textWidth + iconWidth - icon->node()->rectSize().x / 2,
                                           icon->node()->anchoredPosition().y});
}

// The line is taken by value so that it lives in the coroutine across its waits. Decoded
// characters keep a cut from splitting a UTF-8 sequence.
engine::Routine TypingHint::TypeRoutine(std::u32string line, bool withIcon) {
    if (icon) icon->node()->SetActive(false);
    for (size_t shown = 0; shown <= line.size(); ++shown) {
        text->text = engine::Utf8::Encode(std::u32string_view(line).substr(0, shown));
        if (shown < line.size()) co_await engine::WaitSeconds(SecondsPerCharacter);
    }
    if (withIcon) icon->node()->SetActive(true);
    co_await engine::WaitSeconds(SecondsShown);
    running = {};
    node()->SetActive(false);
}

}  // namespace Vexbrook
