#pragma once
#include <functional>
#include <string>
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/UiKey.h"

namespace engine {

class Text;

// A one-line text the player types. Pressing it focuses it; typed characters (from the
// backend's text hook through the event system) pass the character limit and onValidateInput
// (0 rejects a character) and are appended; Backspace removes the last one; Return, or
// selecting something else, ends the edit and tells onEndEdit once. Its texts are the children
// "Text" (what was typed, shown without tags) and "Placeholder" (shown while it is empty).
// Hiding a focused field drops the focus without onEndEdit.
class InputField : public Selectable, public IPointerClickHandler {
public:
    using Validator = std::function<char32_t(const std::u32string& text, int pos, char32_t ch)>;

    int characterLimit = 0;  // 0: no limit
    Validator onValidateInput;
    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    // Cut to the limit; tells onValueChanged when it changes.
    void setText(const std::string& text);
    void SetTextWithoutNotify(const std::string& text);
    Text* textComponent() const;
    Graphic* placeholder() const;

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();
    void TypeText(const std::string& utf8);
    void KeyPress(UiKey key);
    // For the automation driver: focuses, types through the filter, ends the edit.
    void TypeAndEnd(const std::string& utf8);

    void Awake() override;
    void OnDisable() override;
    void Update() override;
    void OnPointerClick(PointerEventData& data) override;
    void OnSelect() override;
    void OnDeselect() override;
    // "text", "characterLimit", "textComponent" and "placeholder" (paths), and the selectable's.
    void Configure(const nlohmann::json& settings) override;

private:
    bool Append(char32_t ch);
    void ShowText();

    std::string text_;
    bool focused_ = false;
    double focusTime_ = 0;
    std::string textPath_ = "Text";
    std::string placeholderPath_ = "Placeholder";
    Text* textComponent_ = nullptr;
    HostToken textLife_;
    Graphic* placeholder_ = nullptr;
    HostToken placeholderLife_;
};

}  // namespace engine
