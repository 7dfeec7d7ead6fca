/*
 * Keeps the typed text as UTF-8 in text_ and mirrors it into two child widgets, a text and a
 * placeholder. Input counts only while the field is focused: TypeText sends characters one by one
 * through Append, and KeyPress ends the edit on Return or takes off the last character. ShowText
 * copies the text and caret to the widgets, which hold no state that is read back.
 */
#include "engine/ui/InputField.h"

#include <cmath>
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Text.h"
#include "engine/render/SettingsReader.h"
#include "engine/ui/Utf8.h"

namespace engine {
namespace {
constexpr double kCaretBlink = 0.5;  // seconds on, then off

// Unscaled, so the blink does not follow the game's time scale.
double Now() {
    return Engine::Current().time().unscaledTime;
}
}  // namespace

// The pointer is handed out only while its token has not expired, so callers must expect nullptr.
Text* InputField::textComponent() const {
    return textLife_.expired() ? nullptr : textComponent_;
}

Graphic* InputField::placeholder() const {
    return placeholderLife_.expired() ? nullptr : placeholder_;
}

void InputField::setText(const std::string& text) {
    // Compared after the cut: with a limit of 3, setting "abcdef" on a field holding "abc" tells
    // nobody.
    std::string before = text_;
    SetTextWithoutNotify(text);
    if (text_ != before) onValueChanged.Invoke(text_);
}

void InputField::SetTextWithoutNotify(const std::string& text) {
    std::u32string chars = Utf8::Decode(text);
    // Counts code points, not bytes, so the cut cannot split a UTF-8 sequence.
    if (characterLimit > 0 && int(chars.size()) > characterLimit) chars.resize(size_t(characterLimit));
    text_ = Utf8::Encode(chars);
    ShowText();
}

void InputField::ActivateInputField() {
    if (focused_ || !isActiveAndEnabled() || !IsInteractable()) return;
    // Set before Select(), because OnSelect calls this method too and must then stop at the guard.
    focused_ = true;
    focusTime_ = Now();
    Select();
    ShowText();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before onEndEdit, so a handler that ends the edit again returns at the guard.
    focused_ = false;
    ShowText();
    onEndEdit.Invoke(text_);
}

bool InputField::Append(char32_t ch) {
    if (ch < 0x20 || ch == 0x7F) return false;
    std::u32string chars = Utf8::Decode(text_);
    if (characterLimit > 0 && int(chars.size()) >= characterLimit) return false;
    if (onValidateInput) ch = onValidateInput(chars, int(chars.size()), ch);
    if (ch == 0) return false;
    text_ += Utf8::Encode(ch);
    return true;
}

void InputField::TypeText(const std::string& utf8) {
    if (!focused_) return;
    // Each accepted character is told on its own: typing "ab" into an empty, unfiltered field
    // tells "a", then "ab".
    for (char32_t ch : Utf8::Decode(utf8)) {
        if (!Append(ch)) continue;
        ShowText();
        onValueChanged.Invoke(text_);
    }
}

void InputField::KeyPress(UiKey key) {
    if (!focused_) return;
    if (key == UiKey::Return) {
        DeactivateInputField();
        return;
    }
    // Decoded first so that a whole code point goes, however many bytes it takes.
    std::u32string chars = Utf8::Decode(text_);
    if (chars.empty()) return;
    chars.pop_back();
    text_ = Utf8::Encode(chars);
    ShowText();
    onValueChanged.Invoke(text_);
}

void InputField::TypeAndEnd(const std::string& utf8) {
    ActivateInputField();
    if (!focused_) {
        Log::Warningf("input field \"{}\" cannot be edited now (hidden or not interactable)", node()->name());
        return;
    }
    TypeText(utf8);
    DeactivateInputField();
}

void InputField::Awake() {
    Selectable::Awake();
    Node* textNode = node()->Find(textPath_);
    textComponent_ = textNode ? textNode->GetComponent<Text>() : nullptr;
    textLife_ = textComponent_ ? textComponent_->hostToken() : HostToken();
    if (!textComponent_)
        Log::Warningf("input field \"{}\" has no text \"{}\" to show", node()->name(), textPath_);
    else
        textComponent_->richText = false;
    Node* placeholderNode = node()->Find(placeholderPath_);
    placeholder_ = placeholderNode ? placeholderNode->GetComponent<Graphic>() : nullptr;
    placeholderLife_ = placeholder_ ? placeholder_->hostToken() : HostToken();
    ShowText();
}

void InputField::OnDisable() {
    // Cleared before the base class runs, so an OnDeselect that follows finds no edit to end.
    focused_ = false;
    Selectable::OnDisable();
}

void InputField::Update() {
    Selectable::Update();
    if (focused_) ShowText();  // the caret blinks
}

void InputField::ShowText() {
    if (Text* t = textComponent()) {
        // The phase counts from the focus: 1.3 s after it the remainder is 0.3 and the caret
        // shows, at 1.7 s it is hidden.
        bool caret = focused_ && std::fmod(Now() - focusTime_, 2 * kCaretBlink) < kCaretBlink;
        t->text = caret ? text_ + "|" : text_;
    }
    if (Graphic* p = placeholder()) p->setEnabled(text_.empty());
}

void InputField::OnPointerClick(PointerEventData&) {
    ActivateInputField();
}

void InputField::OnSelect() {
    Selectable::OnSelect();
    ActivateInputField();
}

void InputField::OnDeselect() {
    Selectable::OnDeselect();
    DeactivateInputField();
}

void InputField::Configure(const nlohmann::json& settings) {
    SettingsReader s(settings, "InputField");
    ConfigureSelectable(s);
    s.Read("characterLimit", characterLimit);
    s.Read("textComponent", textPath_);
    s.Read("placeholder", placeholderPath_);
    std::string initial;
    s.Read("text", initial);
    // Comes after characterLimit is read, so the initial text is cut to it.
    if (!initial.empty()) SetTextWithoutNotify(initial);
}

BRICKMOOR_REGISTER_COMPONENT(InputField);

}  // namespace engine
