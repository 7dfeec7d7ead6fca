/*
 * Checks the text widget in two ways: by the sizes it reports and by the pixels it leaves in a
 * software-drawn frame. The tests share one text, 800 by 300 canvas units in the middle of the
 * screen, change its fields and count the pixels near a colour inside a rectangle. Counting draws
 * a new frame first, so a change made just before a count must already show in it.
 */
#include <gtest/gtest.h>
#include "UiFixture.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSprites.h"

using namespace engine;
using ui_test::UiTest;

namespace {
constexpr Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kWhite{1, 1, 1, 1};
// The canvas centre is (540, 960), so a rectangle of 800 by 300 centred there has its lower left
// corner at (140, 810).
constexpr Rect kArea{540 - 400, 960 - 150, 800, 300};  // the text's rectangle in canvas coordinates
}  // namespace

class TextTest : public UiTest {
protected:
    TextTest() {
        canvas = MakeCanvas();
        text = MakeRect(canvas->node(), "txt", {0, 0}, {800, 300})->AddComponent<Text>();
        text->fontSize = 72;
    }
    // The resolver is static: one set by a test would otherwise outlive it and serve the tests
    // that follow.
    ~TextTest() override { Text::spriteResolver = Text::DefaultSpriteLookup; }
    int Count(Rect r, Color c) {
        DrawFrame();
        return CountPixels(r, c, 0.15f);
    }
    Canvas* canvas;
    Text* text;
};

TEST_F(TextTest, PreferredSizeGrowsWithTheText) {
    text->text = "12";
    float narrow = text->preferredWidth();
    text->text = "1234";
    EXPECT_NEAR(text->preferredWidth(), 2 * narrow, 4);
    float oneLine = text->preferredHeight();
    EXPECT_GT(oneLine, 72 * 0.9f);
    text->text = "1234\n5678";
    EXPECT_NEAR(text->preferredHeight(), 2 * oneLine, 0.2f * oneLine);
    text->text = "1234";
    text->bold = true;
    EXPECT_GT(text->preferredWidth(), 2 * narrow);
    // Wrapped at the rectangle's width, a long text needs more lines.
    text->text = "many words that cannot possibly fit on one line of this text";
    EXPECT_GT(text->preferredHeight(), 2 * oneLine);
    text->wordWrap = false;
    EXPECT_NEAR(text->preferredHeight(), oneLine, 1);
}

TEST_F(TextTest, DrawsInItsColourWithColourTagsAndAlignment) {
    text->text = "WW <color=#FF0000>WW</color>";
    text->setColor(kGreen);
    text->alignment = Text::Alignment::MiddleLeft;
    StepFrames(1);
    Rect leftHalf{kArea.x, kArea.y, 400, 300}, rightHalf{kArea.x + 400, kArea.y, 400, 300};
    EXPECT_GT(Count(leftHalf, kGreen), 200);
    EXPECT_GT(Count(leftHalf, kRed), 200);
    EXPECT_EQ(Count(rightHalf, kGreen) + Count(rightHalf, kRed), 0);

    text->alignment = Text::Alignment::MiddleRight;
    EXPECT_EQ(Count(leftHalf, kGreen) + Count(leftHalf, kRed), 0);
    EXPECT_GT(Count(rightHalf, kRed), 200);

    text->setColor({1, 1, 1, 1});  // a new colour shows without a change of text
    EXPECT_GT(Count(rightHalf, kWhite), 200);
    EXPECT_EQ(Count(rightHalf, kGreen), 0);
}

TEST_F(TextTest, TruncateDropsTheLinesThatDoNotFit) {
    text->text = "WWW\nWWW\nWWW\nWWW\nWWW";
    text->alignment = Text::Alignment::UpperCenter;
    StepFrames(1);
    // Five lines of more than 64 units each (0.9 of the font size 72) need over 320, so text
    // starting at the top of the 300 high area must spill into this strip, which runs from y 410
    // up to 810.
    Rect below{kArea.x, kArea.y - 400, 800, 400};
    EXPECT_GT(Count(below, kWhite), 100);
    text->overflow = Text::Overflow::Truncate;
    EXPECT_EQ(Count(below, kWhite), 0);
    EXPECT_GT(Count(kArea, kWhite), 300);
}

TEST_F(TextTest, InlineSpritesComeFromTheResolver) {
    SpritePtr tall = UiSprites::Load("test-ui/tall");
    // Names other than "gem" give null, and a tag with such a name must draw no green.
    Text::spriteResolver = [tall](const std::string& name) { return name == "gem" ? tall : nullptr; };
    text->text = "<sprite name=\"gem\">";
    text->alignment = Text::Alignment::MiddleCenter;
    StepFrames(1);
    EXPECT_GT(Count(kArea, kGreen), 400);

    text->text = "<sprite name=\"unknown\">";
    EXPECT_EQ(Count(kArea, kGreen), 0);
}

TEST_F(TextTest, AlphaAppliesWhenDrawn) {
    text->text = "WWW";
    text->alignment = Text::Alignment::MiddleCenter;
    StepFrames(1);
    ASSERT_GT(Count(kArea, kWhite), 200);
    text->setColor({1, 1, 1, 0.5f});
    // At half alpha the glyphs land midway between the background and white, so full white must
    // disappear while this blend takes its place.
    Color half = Color::Lerp(Camera().backgroundColor, kWhite, 0.5f);
    EXPECT_EQ(Count(kArea, kWhite), 0);
    EXPECT_GT(Count(kArea, half), 200);
}
