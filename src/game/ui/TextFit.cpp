#include "game/ui/TextFit.h"

#include "engine/core/Node.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

namespace KeshCore {

void TextFit::SetLine(engine::Text* text, const std::string& value) {
    if (!text) return;
    text->text = value;
    const float room = text->node()->rectSize().x;
    if (room <= 0 || text->preferredWidth() <= room) return;
    std::u32string chars = engine::Utf8::Decode(value);
    // One character less each time: names are short, and a cut name must still fit whatever the
    // glyphs' widths.
    while (!chars.empty()) {
        chars.pop_back();
        text->text = engine::Utf8::Encode(chars) + ELLIPSIS;
        if (text->preferredWidth() <= room) return;
    }
}

}  // namespace KeshCore
