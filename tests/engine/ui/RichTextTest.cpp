/*
 * Checks how marked-up text is split into runs, each holding either text or a sprite name, with an
 * optional colour. The helpers T and S build the expected runs, and a table pairs input strings
 * with whole run lists, so a wrong split, order or colour fails the comparison.
 */
#include <gtest/gtest.h>
#include <optional>
#include <vector>
#include "engine/ui/RichText.h"

using namespace engine;
using TextRun = RichText::Run;

namespace {
// Matches #000FFF in the cases: the green byte 0F is 15 of 255.
constexpr Color kBlue{0, 15 / 255.f, 1, 1};
constexpr Color kRed{1, 0, 0, 1};
// Matches #FF000080, where the last two of eight digits are the alpha: 0x80 is 128 of 255.
constexpr Color kHalfRed{1, 0, 0, 0x80 / 255.f};

TextRun T(const char* text, std::optional<Color> color = std::nullopt) {
    return {text, color, {}};
}
TextRun S(const char* name, std::optional<Color> color = std::nullopt) {
    return {{}, color, name};
}
}  // namespace

TEST(RichTextTest, SplitsTextIntoColourAndSpriteRuns) {
    struct Case {
        const char* text;
        std::vector<TextRun> runs;
    };
    // Colours nest. In the a, b, c, d case the first closing tag goes back from blue to the outer
    // red, and the second to no colour. A sprite takes the colour open around it, and a closing
    // tag with nothing open stays as text.
    const Case cases[] = {
        {"plain", {T("plain")}},
        {"Get <color=#000FFF>7</color> blocks <sprite name=\"block8\">",
         {T("Get "), T("7", kBlue), T(" blocks "), S("block8")}},
        {"<color=#FF000080>half</color>", {T("half", kHalfRed)}},
        {"<color=#FF0000>a<color=#000FFF>b</color>c</color>d",
         {T("a", kRed), T("b", kBlue), T("c", kRed), T("d")}},
        {"<sprite name=\"icon hammer\"><sprite name=x>", {S("icon hammer"), S("x")}},
        {"<color=#FF0000>tip <sprite name=\"coin\"></color>", {T("tip ", kRed), S("coin", kRed)}},
        // Unknown tags and broken ones are plain text.
        {"<b>bold</b>", {T("<b>bold</b>")}},
        {"<color=red>x</color>", {T("<color=red>x</color>")}},
        {"a < b <color=#FF0000>c", {T("a < b "), T("c", kRed)}},
        {"</color>x", {T("</color>x")}},
        {"<color=#FF0000", {T("<color=#FF0000")}},
        {"<sprite name=\"\">", {T("<sprite name=\"\">")}},
        // A colour left open runs to the end.
        {"<color=#FF0000>open\nto the end", {T("open\nto the end", kRed)}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(RichText::Parse(c.text), c.runs) << c.text;
}

TEST(RichTextTest, PlainKeepsTagsAsTyped) {
    EXPECT_EQ(RichText::Plain("<color=#FF0000>x"), (std::vector<TextRun>{T("<color=#FF0000>x")}));
}
