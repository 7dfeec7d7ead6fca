#pragma once
#include <string>
#include "engine/core/Component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace Vexbrook {

// A hint line that types itself: one more character every few hundredths of a second, then an
// optional block icon after the words, and the line goes again a few seconds later. It lives on
// the line's own node, so hiding the line ends the typing.
class TypingHint : public engine::Component {
public:
    static constexpr float SecondsPerCharacter = 0.03f;
    static constexpr float SecondsShown = 3;
    // Between the last word and the icon, canvas units.
    static constexpr float IconGap = 14;

    engine::Text* text = nullptr;
    engine::Image* icon = nullptr;

    // Starts over with this line (a running one stops).
    void Type(const std::string& line, bool withIcon);
    void Hide();
    bool Typing() const { return bool(running); }

private:
    engine::Routine TypeRoutine(std::u32string line, bool withIcon);
    // Text and icon centred together on the node.
    void Place(float textWidth, bool withIcon);

    engine::RoutineHandle running;
};

}  // namespace Vexbrook
