/*
 * Drives a text input field with taps, typed text and key presses, and checks its text, focus,
 * placeholder and events. The fixture builds the field from JSON with a limit of 8 characters,
 * attaches the NameOnly filter, and collects the strings sent by the value-changed and end-edit
 * events. Typing through the EventSystem reaches the field only after a tap has focused it, while
 * setText and TypeAndEnd act on it directly.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>
#include "UiFixture.h"
#include "engine/assets/Templates.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

using namespace engine;
using ui_test::UiTest;

namespace {
constexpr Vec2 kCentre{540, 960};

// Letters, digits and the space, as the player-name fields want.
char32_t NameOnly(const std::u32string&, int, char32_t ch) {
    // Returning 0 drops the character. It sees whole code points, so an accented letter arrives as
    // one value and fails the ASCII ranges.
    bool ok = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == ' ';
    return ok ? ch : 0;
}
}  // namespace

class InputFieldTest : public UiTest {
protected:
    InputFieldTest() {
        Canvas* canvas = MakeCanvas();
        // The field finds its two parts among these children. Both turn raycast off, which leaves
        // the Image of the field itself to take the taps.
        auto tree = nlohmann::json::parse(R"({
            "name": "InputField", "rect": { "size": [600, 100] },
            "components": [ { "type": "Image" }, { "type": "InputField", "characterLimit": 8 } ],
            "children": [
                { "name": "Placeholder", "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0] },
                  "components": [ { "type": "Text", "text": "Your name", "raycast": false } ] },
                { "name": "Text", "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0] },
                  "components": [ { "type": "Text", "raycast": false } ] } ] })");
        field = Templates::Instantiate(tree, canvas->node())->GetComponent<InputField>();
        field->onValidateInput = NameOnly;
        // The events pass the text as it stands at that moment, so the two vectors keep the order
        // and the content of what was reported.
        field->onValueChanged.AddListener([this](const std::string& t) { changes.push_back(t); });
        field->onEndEdit.AddListener([this](const std::string& t) { ended.push_back(t); });
        StepFrames(1);
    }
    std::string shown() const { return field->textComponent()->text; }

    InputField* field = nullptr;
    std::vector<std::string> changes, ended;
};

TEST_F(InputFieldTest, TypingGoesThroughTheFilterAndTheLimit) {
    ASSERT_NE(field, nullptr);
    EventSystem::current().TypeText("ignored");  // not focused yet
    EXPECT_EQ(field->text(), "");
    Tap(kCentre);
    ASSERT_TRUE(field->isFocused());
    EXPECT_TRUE(EventSystem::current().wantsTextInput());
    EventSystem::current().TypeText("Jo_é 7");
    EXPECT_EQ(field->text(), "Jo 7");
    // There is one event for each accepted character and none for the dropped underscore and
    // accented letter.
    EXPECT_EQ(changes, (std::vector<std::string>{"J", "Jo", "Jo ", "Jo 7"}));
    // Four characters are already there, so of these eight only the first four fit under the
    // limit.
    EventSystem::current().TypeText("abcdefgh");
    EXPECT_EQ(field->text(), "Jo 7abcd");  // 8 characters at most
    EventSystem::current().KeyPress(UiKey::Backspace);
    EXPECT_EQ(field->text(), "Jo 7abc");
    EXPECT_TRUE(ended.empty());
}

TEST_F(InputFieldTest, EndOfEditIsToldOnceWhetherByReturnOrByPressingElsewhere) {
    Tap(kCentre);
    EventSystem::current().TypeText("Ann");
    EventSystem::current().KeyPress(UiKey::Return);
    EXPECT_FALSE(field->isFocused());
    // 600 above the centre is far outside the 100-high field. Return has already ended the edit,
    // so this press must not report it a second time.
    Tap(kCentre + Vec2{0, 600});
    EXPECT_EQ(ended, (std::vector<std::string>{"Ann"}));

    Tap(kCentre);
    // Focusing again keeps the old text and types at its end, turning Ann into Anne.
    EventSystem::current().TypeText("e");
    Tap(kCentre + Vec2{0, 600});  // focus moves away
    // With the focus gone, Return has no edit left to end, so the list stays at two entries.
    EventSystem::current().KeyPress(UiKey::Return);
    EXPECT_EQ(ended, (std::vector<std::string>{"Ann", "Anne"}));
}

TEST_F(InputFieldTest, TypeAndEndTypesThroughTheFilterAndEndsOnce) {
    // Works without a tap or focus, yet still passes through the filter, which removes the two
    // punctuation marks.
    field->TypeAndEnd("Bob!?");
    EXPECT_EQ(field->text(), "Bob");
    EXPECT_EQ(ended, (std::vector<std::string>{"Bob"}));
    EXPECT_FALSE(field->isFocused());

    field->setInteractable(false);
    // A field that is not interactable ignores the call completely: neither the text changes nor
    // an end of edit is reported.
    field->TypeAndEnd("x");
    EXPECT_EQ(field->text(), "Bob");
    EXPECT_EQ(ended.size(), 1u);
}

TEST_F(InputFieldTest, ShowsThePlaceholderOnlyWhileEmpty) {
    Graphic* placeholder = field->placeholder();
    ASSERT_NE(placeholder, nullptr);
    EXPECT_TRUE(placeholder->enabled());
    field->setText("Zed");
    EXPECT_FALSE(placeholder->enabled());
    EXPECT_EQ(shown(), "Zed");
    EXPECT_FALSE(field->textComponent()->richText);  // what was typed shows as typed
    field->setText("");
    EXPECT_TRUE(placeholder->enabled());
    // Text set from code is reported like typed text, and so is the change back to empty.
    EXPECT_EQ(changes, (std::vector<std::string>{"Zed", ""}));
}
