/*
 * Helpers for buttons, labels and the scene tree that put up with a null object: the searches and
 * SetAction log an error, while the setters quietly do nothing. Formatted labels go through
 * Format, which turns a bad format into a logged error instead of an exception. Clicks run through
 * TryInvoke, so an empty action or sound is skipped.
 */
#include "game/ui/ExtensionMethod.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace KeshCore {

// Read at the click, not when a button is wired, so a sound set later also reaches buttons wired
// before.
std::function<void()> ExtensionMethod::buttonSound;

void ExtensionMethod::SetAction(engine::Button* button, std::function<void()> action, bool hasSound) {
    if (!button) {
        engine::Log::Error("SetAction: no button to wire");
        return;
    }
    // Without this, wiring a reused button twice would run both actions on one click.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([action = std::move(action), hasSound] {
        TryInvoke(action);
        if (hasSound) TryInvoke(buttonSound);
    });
}

engine::Node* ExtensionMethod::FindDeepChilds(engine::Node* transform, std::string_view key) {
    if (!transform) {
        engine::Log::Errorf("Error! Not found object with name \"{}\" - no object to search in", key);
        return nullptr;
    }
    if (engine::Node* found = engine::FindDescendant(transform, key)) return found;
    engine::Log::Errorf("Error! Not found object with name \"{}\" - is child of object \"{}\"", key,
                        transform->name());
    return nullptr;
}

// With {"a", "b"}, b is looked for only below the first a found; another a is not tried. An empty
// list gives back the start itself.
engine::Node* ExtensionMethod::FindDeepChilds(engine::Node* transform, const std::vector<std::string>& keys) {
    for (const std::string& key : keys)
        if (!(transform = FindDeepChilds(transform, key))) return nullptr;
    return transform;
}

engine::RectTransform* ExtensionMethod::GetRectTransform(const engine::Component* component) {
    return component ? GetRectTransform(component->node()) : nullptr;
}

engine::RectTransform* ExtensionMethod::GetRectTransform(engine::Node* object) {
    return object ? object->rect() : nullptr;
}

void ExtensionMethod::SetString(engine::Text* text, std::string value) {
    if (text) text->text = std::move(value);
}

// args only refers to the caller's values, so it must be used while they live, as SetString does
// within one expression.
std::string ExtensionMethod::Format(std::string_view format, fmt::format_args args) {
    try {
        return fmt::vformat(format, args);
    } catch (const fmt::format_error& e) {
        engine::Log::Errorf("SetString: format \"{}\" does not fit its arguments ({})", format, e.what());
        return std::string(format);
    }
}

void ExtensionMethod::SetShown(engine::Node* object, bool shown) {
    if (object) object->SetActive(shown);
}

void ExtensionMethod::SetShown(engine::Component* part, bool shown) {
    if (part) part->node()->SetActive(shown);
}

void ExtensionMethod::SetInteractable(engine::Button* button, bool interactable) {
    if (button) button->setInteractable(interactable);
}

}  // namespace KeshCore
