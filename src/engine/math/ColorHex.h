#pragma once
#include <optional>
#include <string>
#include <string_view>
#include "engine/math/Vec.h"

namespace engine {

// Colours written as "#RRGGBB" or "#RRGGBBAA" (templates, materials, rich text tags).
// nullopt for anything else.
std::optional<Color> ParseColorHex(std::string_view text);
// The parsed colour, or fallback with a log line naming `what` when the text is not a colour.
Color ColorHexOr(std::string_view text, Color fallback, std::string_view what = "colour");
// "#RRGGBBAA", channels clamped to 0..1.
std::string FormatColorHex(Color color);

}  // namespace engine
