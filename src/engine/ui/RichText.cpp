/*
 * Splits a string into coloured text runs and sprites in one pass from left to right. Parse keeps
 * the open colours on a stack and hands plain text to Append, which joins neighbours of equal
 * colour, so a rejected tag merges with the text around it.
 */
#include "engine/ui/RichText.h"

#include "engine/math/ColorHex.h"

namespace engine {
namespace {
// Only a matching pair is taken off; a value with a quote at one end keeps it.
std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

void Append(std::vector<RichText::Run>& runs, std::string_view text, const std::optional<Color>& color) {
    // Adjacent tags would otherwise leave empty runs, which isSprite() cannot tell from text.
    if (text.empty()) return;
    if (!runs.empty() && !runs.back().isSprite() && runs.back().color == color)
        runs.back().text += text;
    else
        runs.push_back({std::string(text), color, {}});
}
}  // namespace

std::optional<std::string> RichText::SpriteName(std::string_view body) {
    constexpr std::string_view kPrefix = "sprite name=";
    if (body.substr(0, kPrefix.size()) != kPrefix) return std::nullopt;
    std::string_view name = Unquote(body.substr(kPrefix.size()));
    if (name.empty()) return std::nullopt;
    return std::string(name);
}

std::vector<RichText::Run> RichText::Parse(std::string_view text) {
    std::vector<Run> runs;
    std::vector<Color> colors;  // the open colour tags, innermost last
    auto current = [&] {
        return colors.empty() ? std::optional<Color>() : std::optional<Color>(colors.back());
    };
    size_t i = 0;
    while (i < text.size()) {
        size_t open = text.find('<', i);
        size_t close = open == std::string_view::npos ? open : text.find('>', open);
        if (close == std::string_view::npos) {
            Append(runs, text.substr(i), current());
            break;
        }
        // A tag holds no '<': an earlier one is a plain character ("a < b <color=...>").
        size_t next = text.find('<', open + 1);
        // In "a < b <color=#FF0000>" open is 2, next 6 and close 20: "a < b " becomes text and the
        // scan resumes at 6.
        if (next < close) {
            Append(runs, text.substr(i, next - i), current());
            i = next;
            continue;
        }
        Append(runs, text.substr(i, open - i), current());
        std::string_view body = text.substr(open + 1, close - open - 1);
        std::optional<Color> color;
        std::optional<std::string> sprite;
        // A colour that does not parse fails this condition, so its tag falls through to the last
        // branch and shows as text.
        if (body.substr(0, 6) == "color=" && (color = ParseColorHex(Unquote(body.substr(6))))) {
            colors.push_back(*color);
        } else if (body == "/color" && !colors.empty()) {
            colors.pop_back();
        } else if ((sprite = SpriteName(body))) {
            runs.push_back({{}, current(), *sprite});
        } else {
            Append(runs, text.substr(open, close - open + 1), current());
        }
        i = close + 1;
    }
    return runs;
}

std::vector<RichText::Run> RichText::Plain(std::string_view text) {
    std::vector<Run> runs;
    Append(runs, text, std::nullopt);
    return runs;
}

}  // namespace engine
