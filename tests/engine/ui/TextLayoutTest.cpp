/*
 * Checks how rich text is broken into lines and pieces, using a made-up font so that widths can be
 * counted by hand. Layout parses the markup and hands the runs to TextLayout::Build with these
 * metrics, an optional sprite lookup and a maximum width. LineTexts turns the result back into one
 * string per line, with sprites in square brackets, for easy comparison.
 */
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "engine/ui/TextLayout.h"
#include "engine/ui/Utf8.h"

using namespace engine;

namespace {
// Every character 10 wide; lines 20 high, 25 apart.
TextLayout::Metrics Mono() {
    TextLayout::Metrics m;
    // Counts decoded characters and not bytes, so a character of several UTF-8 bytes is still 10
    // wide.
    m.width = [](const std::string& s) { return 10.f * float(Utf8::Decode(s).size()); };
    m.lineHeight = 20;
    m.lineAdvance = 25;
    return m;
}

std::vector<std::string> LineTexts(const TextLayout::Result& r) {
    std::vector<std::string> out;
    for (auto& line : r.lines) {
        std::string s;
        for (auto& p : line.pieces) s += p.sprite ? "[" + p.sprite->name + "]" : p.text;
        out.push_back(s);
    }
    return out;
}

TextLayout::Result Layout(const std::string& rich, float maxWidth,
                          const TextLayout::SpriteLookup& sprites = {}) {
    return TextLayout::Build(RichText::Parse(rich), Mono(), sprites, maxWidth);
}
}  // namespace

TEST(TextLayoutTest, WrapsAtSpacesAndBreaksWordsLongerThanALine) {
    struct Case {
        const char* text;
        float maxWidth;
        std::vector<std::string> lines;
    };
    // A width of 0 means no wrapping. "one two" is seven characters, 70 wide, so it still fits at
    // 70 but not at 69. The space at a wrap is dropped. A word too long for a line starts on a new
    // one and is cut to fit: at 40 that is four characters a line.
    const Case cases[] = {
        {"one two three", 0, {"one two three"}},
        {"one two three", 75, {"one two", "three"}},
        {"one two three", 70, {"one two", "three"}},
        {"one two three", 69, {"one", "two", "three"}},
        {"first\nsecond", 0, {"first", "second"}},
        {"a\n\nb", 0, {"a", "", "b"}},
        {"abcdefghij", 40, {"abcd", "efgh", "ij"}},
        {"go abcdefghij", 40, {"go", "abcd", "efgh", "ij"}},
        {"  indented", 0, {"  indented"}},
        {"ab<color=#FF0000>cd</color> ef", 40, {"abcd", "ef"}},  // a word may change colour
        {"", 50, {""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LineTexts(Layout(c.text, c.maxWidth)), c.lines) << c.text << " / " << c.maxWidth;
}

TEST(TextLayoutTest, MeasuresLinesAndJoinsPiecesOfOneColour) {
    auto r = Layout("ab <color=#FF0000>red</color> <color=#FF0000>too</color>\nx", 0);
    ASSERT_EQ(r.lines.size(), 2u);
    // The first line has ten characters, 100 wide, and the widest line sets the width. The height
    // is one line of 20 plus one advance of 25.
    EXPECT_FLOAT_EQ(r.width, 100);
    EXPECT_FLOAT_EQ(r.height, 20 + 25);
    const auto& first = r.lines[0].pieces;
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].text, "ab ");
    EXPECT_FALSE(first[0].color.has_value());
    // The space between the two red words has no colour of its own, yet it joins them into one
    // piece instead of splitting them into three.
    EXPECT_EQ(first[1].text, "red too");
    EXPECT_FLOAT_EQ(first[1].x, 30);
    EXPECT_EQ(first[1].color, (Color{1, 0, 0, 1}));
}

TEST(TextLayoutTest, InlineSpritesAreALineHighAndKeepTheirShape) {
    auto wide = std::make_shared<Sprite>();
    wide->name = "coin";
    wide->pixelRect = {0, 0, 60, 30};
    // A null result means the sprite is unknown. It then takes no room and leaves no piece behind.
    auto lookup = [wide](const std::string& name) { return name == "coin" ? SpritePtr(wide) : nullptr; };
    auto r = Layout("pay <sprite name=\"coin\"> 5 <sprite name=\"missing\">!", 0, lookup);
    ASSERT_EQ(r.lines.size(), 1u);
    EXPECT_EQ(LineTexts(r), (std::vector<std::string>{"pay [coin] 5 !"}));
    const auto& sprite = r.lines[0].pieces[1];
    EXPECT_FLOAT_EQ(sprite.x, 40);
    EXPECT_FLOAT_EQ(sprite.width, 40);  // 20 high, twice as wide
    // "pay " is 40, the coin 40, " 5 " 30 and "!" 10, which makes 120.
    EXPECT_FLOAT_EQ(r.width, 40 + 40 + 30 + 10);
    // Text of 40 and a coin of 40 exceed 60, so the sprite moves to the next line as a word would,
    // and the space before it is dropped.
    EXPECT_EQ(LineTexts(Layout("pay <sprite name=\"coin\">", 60, lookup)),
              (std::vector<std::string>{"pay", "[coin]"}));
}
