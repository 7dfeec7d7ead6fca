/*
 * Converts between UTF-8 bytes and code points in single passes that keep no state. Decode sizes
 * each sequence from its lead byte and gathers six bits from each following byte, while Encode
 * picks the length from the code point's value. Both put the replacement character where the input
 * cannot be represented.
 */
#include "engine/ui/Utf8.h"

namespace engine {
namespace {
constexpr char32_t kReplacement = 0xFFFD;

// Length of the sequence a lead byte starts, 0 for a byte that cannot lead.
int SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 0;
}
}  // namespace

std::u32string Utf8::Decode(std::string_view utf8) {
    std::u32string out;
    size_t i = 0;
    while (i < utf8.size()) {
        auto lead = static_cast<unsigned char>(utf8[i]);
        int len = SequenceLength(lead);
        if (len == 0 || i + size_t(len) > utf8.size()) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload: for E2 82 AC, 0x7F >> 3 is 0x0F, so cp starts at
        // 2, then becomes 0x82 and finally 0x20AC.
        char32_t cp = len == 1 ? lead : char32_t(lead & (0x7F >> len));
        bool valid = true;
        for (int k = 1; k < len; ++k) {
            auto c = static_cast<unsigned char>(utf8[i + size_t(k)]);
            if ((c & 0xC0) != 0x80) valid = false;
            cp = (cp << 6) | (c & 0x3F);
        }
        out.push_back(valid ? cp : kReplacement);
        // A broken sequence costs one byte only, so C3 41 gives the replacement and then a proper
        // "A".
        i += valid ? size_t(len) : 1;
    }
    return out;
}

std::string Utf8::Encode(std::u32string_view text) {
    std::string out;
    for (char32_t cp : text) {
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
        if (cp < 0x80) {
            out.push_back(char(cp));
        } else if (cp < 0x800) {
            out.push_back(char(0xC0 | (cp >> 6)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(char(0xE0 | (cp >> 12)));
            out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(char(0xF0 | (cp >> 18)));
            out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

}  // namespace engine
