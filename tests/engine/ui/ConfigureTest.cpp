/*
 * Checks that UI components read their settings from JSON templates, and that bad settings are
 * reported without spoiling the rest. Each test parses a template, instantiates it under the root
 * and compares the finished components with the text. Besides the settings that are written out,
 * it checks links the components must find for themselves, such as a button's graphic. The second
 * test reads the log as well, so it empties it first.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <nlohmann/json.hpp>
#include "UiFixture.h"
#include "engine/assets/Templates.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

using namespace engine;
using ui_test::UiTest;

namespace {
// Searches lines that were already taken, at any level. Taking them empties the log, so several
// checks have to share one batch.
bool Logged(const std::vector<LogLine>& lines, const std::string& part) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const LogLine& l) { return l.text.find(part) != std::string::npos; });
}
}  // namespace

class ConfigureTest : public UiTest {};

TEST_F(ConfigureTest, WidgetsTakeTheirSettingsFromTemplates) {
    // The list's content is given as a path below its own node, so it can be resolved only once
    // the children exist.
    auto tree = nlohmann::json::parse(R"({
        "name": "Popup",
        "components": [ { "type": "Canvas", "order": 10 }, { "type": "CanvasGroup", "alpha": 0.5, "interactable": false } ],
        "children": [
            { "name": "bg", "components": [ { "type": "Image", "sprite": "test-ui/frame", "color": "#FF000080",
                                               "raycast": false, "imageType": "sliced" } ] },
            { "name": "txtScore", "rect": { "pos": [0, 220], "size": [600, 90] },
              "components": [ { "type": "Text", "text": "0", "size": 72, "align": "center", "color": "#FFFFFF",
                                "bold": true, "overflow": "truncate" } ] },
            { "name": "btnBuy", "components": [ { "type": "Image" }, { "type": "Button", "interactable": false,
                                                  "pressedColor": "#00FF00", "fadeDuration": 0 } ] },
            { "name": "tgl", "components": [ { "type": "Image" }, { "type": "Toggle", "isOn": true } ],
              "children": [ { "name": "Checkmark", "components": [ { "type": "Image" } ] } ] },
            { "name": "list", "components": [ { "type": "ScrollRect", "horizontal": false, "movementType": "clamped",
                                                "content": "Viewport/Content" } ],
              "children": [ { "name": "Viewport", "children": [ { "name": "Content" } ] } ] } ] })");
    Node* popup = Templates::Instantiate(tree, root());
    // Stops the test here on failure, since everything after it goes through popup.
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetComponent<Canvas>()->sortingOrder(), 10);
    EXPECT_EQ(popup->GetComponent<CanvasGroup>()->alpha, 0.5f);
    EXPECT_FALSE(popup->GetComponent<CanvasGroup>()->interactable);

    auto* bg = popup->Find("bg")->GetComponent<Image>();
    // Guards the next line, which reads the sprite.
    ASSERT_NE(bg->sprite, nullptr);
    EXPECT_TRUE(bg->sprite->sliced());
    // The mode comes from "imageType" and is separate from the sprite's own property checked
    // above.
    EXPECT_EQ(bg->type, Image::Type::Sliced);
    EXPECT_FALSE(bg->raycastTarget);
    // The last two hex digits are the alpha: 0x80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(bg->color().a, 128 / 255.f, 1e-6f);

    auto* score = popup->Find("txtScore")->GetComponent<Text>();
    EXPECT_EQ(score->text, "0");
    EXPECT_EQ(score->fontSize, 72);
    // A single word sets both directions: "center" also centres the text vertically.
    EXPECT_EQ(score->alignment, Text::Alignment::MiddleCenter);
    EXPECT_TRUE(score->bold);
    EXPECT_EQ(score->overflow, Text::Overflow::Truncate);

    auto* buy = popup->Find("btnBuy")->GetComponent<Button>();
    EXPECT_FALSE(buy->interactable());
    // A colour written with six digits has no alpha part and must come out opaque.
    EXPECT_EQ(buy->colors.pressedColor, (Color{0, 1, 0, 1}));
    // The template doesn't name a graphic, so the button has to pick up the Image on its own node.
    EXPECT_EQ(buy->targetGraphic(), popup->Find("btnBuy")->GetComponent<Image>());

    auto* toggle = popup->Find("tgl")->GetComponent<Toggle>();
    EXPECT_TRUE(toggle->isOn());
    // The graphic isn't named in the template either. It must be found and its visibility must
    // match isOn from the start, not just after a change.
    EXPECT_TRUE(toggle->graphic()->enabled());
    // Goes through the setter to show that the link to the graphic still works after loading.
    toggle->setIsOn(false);
    EXPECT_FALSE(toggle->graphic()->enabled());

    auto* list = popup->Find("list")->GetComponent<ScrollRect>();
    EXPECT_FALSE(list->horizontal);
    EXPECT_EQ(list->movementType, ScrollRect::MovementType::Clamped);
    // Comparing nodes, not names, proves that the path led to the very node in this tree.
    EXPECT_EQ(list->content(), popup->Find("list/Viewport/Content"));
}

TEST_F(ConfigureTest, BadSettingsAreLoggedAndLeaveTheDefaults) {
    // Removes earlier lines, so that matches found below stem from this template.
    Log::TakeLines();
    // Each setting is wrong in its own way: a text for a number, an unknown word, a colour that
    // isn't in hex form, and a text for a bool.
    auto tree = nlohmann::json::parse(R"({
        "name": "txt", "components": [ { "type": "Text", "size": "big", "align": "sideways", "color": "red",
                                         "text": 42, "wrap": "yes" } ] })");
    Node* n = Templates::Instantiate(tree, root());
    auto* text = n->GetComponent<Text>();
    // One bad setting must not stop the others from being read, so each field is compared with its
    // own default.
    EXPECT_EQ(text->fontSize, 36);
    EXPECT_EQ(text->alignment, Text::Alignment::UpperLeft);
    EXPECT_EQ(text->color(), Color::White());
    EXPECT_EQ(text->text, "42");  // a number is a fine text
    // "yes" is neither true nor false, so wrapping stays on as it is by default.
    EXPECT_TRUE(text->wordWrap);
    auto lines = Log::TakeLines();
    // For a value of the wrong type the message is expected to name the key in quotes. For an
    // unknown word or colour it must show the value itself.
    EXPECT_TRUE(Logged(lines, "\"size\""));
    EXPECT_TRUE(Logged(lines, "sideways"));
    EXPECT_TRUE(Logged(lines, "red"));
    EXPECT_TRUE(Logged(lines, "\"wrap\""));
}
