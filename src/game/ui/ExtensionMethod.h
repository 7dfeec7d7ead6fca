#pragma once
#include <fmt/format.h>
#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>
#include "engine/core/Node.h"

namespace engine {
class Button;
class Text;
struct RectTransform;
}  // namespace engine

namespace KeshCore {

// Small helpers used all over the game: button wiring, list reordering, the search for named
// objects in the scene tree, clamps and text labels.
class ExtensionMethod {
public:
    // What a click with sound plays after its action; the audio layer sets it.
    static std::function<void()> buttonSound;

    // Replaces every handler code gave the button with action; with hasSound the click then plays
    // the button sound.
    static void SetAction(engine::Button* button, std::function<void()> action, bool hasSound = true);

    // Moves the element at index1 up to index2; the ones from index2 on move one place down.
    // Nothing happens unless index1 > index2.
    template <class T>
    static void Swap(std::vector<T>& list, int index1, int index2) {
        if (index1 >= int(list.size())) return;
        for (; index1 > index2 && index1 > 0; --index1)
            std::swap(list[size_t(index1)], list[size_t(index1 - 1)]);
    }

    template <class T>
    static std::vector<T> ConvertToList(T obj) {
        return {std::move(obj)};
    }

    // The nearest descendant named key (a path "a/b" is accepted), breadth first: each object in
    // the queue is asked for a direct child of that name before its children join the queue. The
    // start itself never matches. None, with an error line, when there is no such object.
    static engine::Node* FindDeepChilds(engine::Node* transform, std::string_view key);
    // Each key searched from the previous result; none as soon as one is missing.
    static engine::Node* FindDeepChilds(engine::Node* transform, const std::vector<std::string>& keys);
    template <class T>
    static T* FindDeepChilds(engine::Node* transform, std::string_view key) {
        engine::Node* n = FindDeepChilds(transform, key);
        return n ? n->GetComponent<T>() : nullptr;
    }
    template <class T>
    static T* FindDeepChilds(engine::Node* transform, const std::vector<std::string>& keys) {
        engine::Node* n = FindDeepChilds(transform, keys);
        return n ? n->GetComponent<T>() : nullptr;
    }

    // Shows or hides the object (a part's own object); nothing for none.
    static void SetShown(engine::Node* object, bool shown);
    static void SetShown(engine::Component* part, bool shown);
    static void SetInteractable(engine::Button* button, bool interactable);

    static void TryInvoke(const std::function<void()>& action) {
        if (action) action();
    }
    template <class V>
    static void TryInvoke(const std::function<void(V)>& action, V value) {
        if (action) action(std::move(value));
    }

    static int Abs(int value) { return value < 0 ? -value : value; }
    static float Abs(float value) { return std::fabs(value); }

    // Below minValue gives minValue; then above maxValue gives maxValue.
    template <class N>
    static N Claim(N value, N minValue, N maxValue) {
        if (value < minValue) value = minValue;
        if (value > maxValue) value = maxValue;
        return value;
    }

    // The layout rectangle of the object, or none for a node without one.
    static engine::RectTransform* GetRectTransform(const engine::Component* component);
    static engine::RectTransform* GetRectTransform(engine::Node* object);

    // The label shows format ("{0} coins") filled with the arguments; a format that does not fit
    // them is logged and shown as it is.
    template <class A, class... More>
    static void SetString(engine::Text* text, std::string_view format, const A& arg, const More&... more) {
        SetString(text, Format(format, fmt::make_format_args(arg, more...)));
    }
    // The label shows the value's text form.
    template <class V>
    requires std::is_arithmetic_v<V>
    static void SetString(engine::Text* text, V value) { SetString(text, fmt::format("{}", value)); }
    static void SetString(engine::Text* text, std::string value);

private:
    static std::string Format(std::string_view format, fmt::format_args args);
};

}  // namespace KeshCore
