#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include "engine/math/Vec.h"

namespace engine {

// Text with tags: <color=#RRGGBB> or <color=#RRGGBBAA> ... </color> (nestable) and
// <sprite name="x"> (an inline sprite). Anything else that looks like a tag, a closing tag with
// nothing open and a tag left without its '>' are plain text; a colour left open runs to the end.
class RichText {
public:
    struct Run {
        std::string text;            // UTF-8, may hold '\n'; empty for a sprite
        std::optional<Color> color;  // a tag's colour; none: the text's own colour
        std::string sprite;          // an inline sprite's name
        bool isSprite() const { return !sprite.empty(); }
        bool operator==(const Run&) const = default;
    };

    static std::vector<Run> Parse(std::string_view text);
    // The whole text as one plain run (no tags read).
    static std::vector<Run> Plain(std::string_view text);

private:
    static std::optional<std::string> SpriteName(std::string_view tagBody);
};

}  // namespace engine
