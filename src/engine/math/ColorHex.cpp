/*
 * Converts between hex colour text and float channels, with ColorHexOr turning a failed parse into
 * a logged fallback.
 */
#include "engine/math/ColorHex.h"

#include <fmt/format.h>
#include <algorithm>
#include "engine/core/Log.h"

namespace engine {
namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Adding 0.5 rounds to nearest instead of truncating: 0.5 gives 127.5 + 0.5 = 128, written as 80.
// Clamping keeps the result within two hex digits.
int ToByte(float channel) {
    return int(std::clamp(channel, 0.f, 1.f) * 255.f + 0.5f);
}
}  // namespace

std::optional<Color> ParseColorHex(std::string_view text) {
    if (text.empty() || text.front() != '#') return std::nullopt;
    text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return std::nullopt;
    // Alpha starts at 1, so the six-digit form is opaque.
    float channels[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < text.size(); i += 2) {
        // The length is 6 or 8 here, so i + 1 stays in range. "80" gives 8 * 16 + 0 = 128, stored
        // as 128 / 255.
        int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        channels[i / 2] = float(hi * 16 + lo) / 255.f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

Color ColorHexOr(std::string_view text, Color fallback, std::string_view what) {
    if (auto c = ParseColorHex(text)) return *c;
    Log::Warningf("{} \"{}\" is not a #RRGGBB or #RRGGBBAA colour; using {}", what, text,
                  FormatColorHex(fallback));
    return fallback;
}

std::string FormatColorHex(Color c) {
    return fmt::format("#{:02X}{:02X}{:02X}{:02X}", ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
}

}  // namespace engine
