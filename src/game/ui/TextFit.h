#pragma once
#include <string>

namespace engine {
class Text;
}

namespace KeshCore {

// Texts of outside origin (a player's name) in a box made for a line: shown whole when they fit
// the box's width, else cut at the end with "…".
class TextFit {
public:
    static constexpr const char* ELLIPSIS = "…";

    static void SetLine(engine::Text* text, const std::string& value);
};

}  // namespace KeshCore
