#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>
#include "engine/render/Sprite.h"
#include "engine/ui/RichText.h"

namespace engine {

// Breaks rich text into lines: words wrap at spaces when a width is given, a word longer than
// a line breaks between characters, '\n' always starts a line. Inline sprites are as tall as a
// line and keep their shape. Units are whatever the metrics measure in (pixels for drawing).
class TextLayout {
public:
    struct Metrics {
        std::function<float(const std::string&)> width;  // width of a UTF-8 text
        float lineHeight = 0;                            // height of a line's glyphs
        float lineAdvance = 0;                           // from one line's top to the next's
    };
    struct Piece {
        float x = 0;  // from the line's left
        float width = 0;
        std::string text;
        std::optional<Color> color;
        SpritePtr sprite;  // set for an inline sprite
    };
    struct Line {
        std::vector<Piece> pieces;
        float width = 0;
    };
    struct Result {
        std::vector<Line> lines;
        float width = 0;   // the widest line
        float height = 0;  // first line's top to last line's bottom
    };
    using SpriteLookup = std::function<SpritePtr(const std::string&)>;

    // maxWidth <= 0: no wrapping. Sprites the lookup cannot find take no room.
    static Result Build(const std::vector<RichText::Run>& runs, const Metrics& metrics,
                        const SpriteLookup& sprites, float maxWidth);
};

}  // namespace engine
