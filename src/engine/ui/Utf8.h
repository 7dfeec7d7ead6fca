#pragma once
#include <string>
#include <string_view>

namespace engine {

// UTF-8 to code points and back. Broken sequences decode to U+FFFD rather than stopping, so a
// damaged name still shows something.
class Utf8 {
public:
    static std::u32string Decode(std::string_view utf8);
    static std::string Encode(std::u32string_view text);
    static std::string Encode(char32_t ch) { return Encode(std::u32string_view(&ch, 1)); }
};

}  // namespace engine
