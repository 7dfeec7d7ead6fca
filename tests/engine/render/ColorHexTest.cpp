/*
 * Checks that colours are read from and written to hex text, and that unreadable text gives a
 * logged fallback.
 */
#include <gtest/gtest.h>
#include <optional>
#include "engine/core/Log.h"
#include "engine/math/ColorHex.h"

namespace {
using engine::Color;

// An empty expected value means the text must be rejected.
struct HexCase {
    const char* text;
    std::optional<Color> expected;
};

TEST(ColorHexTest, ParsesBothLengthsAndRejectsTheRest) {
    // Six digits give an alpha of 1, and eight add it as the last pair: 0x40 is 64 of 255. Either
    // letter case is read, but the leading # is required.
    const HexCase cases[] = {
        {"#FF8000", Color{1, 128 / 255.f, 0, 1}},
        {"#ff800040", Color{1, 128 / 255.f, 0, 64 / 255.f}},
        {"#00000000", Color{0, 0, 0, 0}},
        {"FF8000", std::nullopt},
        {"#FF800", std::nullopt},
        {"#FF80000", std::nullopt},
        {"#GG8000", std::nullopt},
        {"#FF8000FF00", std::nullopt},
        {"", std::nullopt},
        {"#", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto parsed = engine::ParseColorHex(c.text);
        ASSERT_EQ(parsed.has_value(), c.expected.has_value());
        if (!parsed) continue;
        EXPECT_NEAR(parsed->r, c.expected->r, 1e-6f);
        EXPECT_NEAR(parsed->g, c.expected->g, 1e-6f);
        EXPECT_NEAR(parsed->b, c.expected->b, 1e-6f);
        EXPECT_NEAR(parsed->a, c.expected->a, 1e-6f);
    }
}

TEST(ColorHexTest, FallbackIsLoggedAndFormattingRoundTrips) {
    engine::Log::TakeLines();
    Color fallback{0.2f, 0.4f, 0.6f, 1};
    EXPECT_EQ(engine::ColorHexOr("teal", fallback, "button colour"), fallback);
    auto lines = engine::Log::TakeLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].text.find("button colour \"teal\""), std::string::npos);

    // Half of 255 is 127.5, which rounds to 128, or 80 in hex; the alpha of 2 is clamped to FF.
    EXPECT_EQ(engine::FormatColorHex({1, 0, 0.5f, 2}), "#FF0080FF");
    Color back = *engine::ParseColorHex(engine::FormatColorHex(fallback));
    // Text keeps 8 bits per channel, so a round trip may be off by up to one step.
    EXPECT_NEAR(back.g, fallback.g, 1.f / 255);
}

}  // namespace
