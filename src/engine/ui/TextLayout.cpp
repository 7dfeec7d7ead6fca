/*
 * Breaks a sequence of text and sprite runs into lines of positioned pieces. Build feeds the runs
 * in order to a Builder, which gathers a pending word and the spaces before it, and places both
 * once the word is known to be complete. Finish then joins neighbouring pieces and measures them
 * again, so the final positions and widths are set there and not during wrapping.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include "engine/ui/Utf8.h"

namespace engine {
namespace {
using Piece = TextLayout::Piece;
using Line = TextLayout::Line;

// The last entry of lines_ is the one being filled. A word may hold several pieces, since a colour
// change does not end it.
class Builder {
public:
    Builder(const TextLayout::Metrics& m, float maxWidth) : m_(m), maxWidth_(maxWidth) {}

    void AddText(const std::string& text, const std::optional<Color>& color) {
        std::string chunk;
        auto flushChunk = [&] {
            if (!chunk.empty()) word_.push_back({0, m_.width(chunk), chunk, color, nullptr});
            chunk.clear();
        };
        // Going byte by byte is sound for UTF-8, because a space or '\n' byte never occurs inside
        // a multi-byte character.
        for (char c : text) {
            if (c == ' ') {
                flushChunk();
                FlushWord();
                spaces_ += ' ';
            } else if (c == '\n') {
                flushChunk();
                FlushWord();
                spaces_.clear();
                NewLine();
            } else {
                chunk += c;
            }
        }
        // The word stays open here, so "ab" followed by a coloured "cd" in the next run wraps as
        // one word.
        flushChunk();
    }

    void AddSprite(SpritePtr sprite) {
        FlushWord();
        const Rect& px = sprite->pixelRect;
        float width = px.h > 0 ? m_.lineHeight * px.w / px.h : 0;
        word_.push_back({0, width, {}, std::nullopt, std::move(sprite)});
        FlushWord();
    }

    std::vector<Line> Finish() {
        FlushWord();
        for (auto& line : lines_) Merge(line);
        return std::move(lines_);
    }

private:
    bool wraps() const { return maxWidth_ > 0; }
    Line& line() { return lines_.back(); }
    void NewLine() { lines_.emplace_back(); }
    void Put(Piece p) {
        p.x = line().width;
        line().width += p.width;
        line().pieces.push_back(std::move(p));
    }

    void FlushWord() {
        // Without a word the spaces stay pending, so those at the end of a line or of the text are
        // never placed.
        if (word_.empty()) return;
        float wordWidth = 0;
        for (auto& p : word_) wordWidth += p.width;
        float spaceWidth = spaces_.empty() ? 0 : m_.width(spaces_);
        // Spaces at a wrap are dropped: with a limit of 100, a line at 60, a space of 5 and a word
        // of 40 reach 105, so the word opens the next line. An empty line is never left behind for
        // a wide word.
        if (wraps() && !line().pieces.empty() && line().width + spaceWidth + wordWidth > maxWidth_)
            NewLine();
        else if (!spaces_.empty())
            Put({0, spaceWidth, spaces_, std::nullopt, nullptr});
        spaces_.clear();
        if (wraps() && wordWidth > maxWidth_)
            PutBroken();
        else
            for (auto& p : word_) Put(std::move(p));
        word_.clear();
    }

    // A word wider than a line, broken between characters (at least one on each line).
    void PutBroken() {
        for (auto& p : word_) {
            if (p.sprite) {
                if (!line().pieces.empty() && line().width + p.width > maxWidth_) NewLine();
                Put(std::move(p));
                continue;
            }
            Piece part{0, 0, {}, p.color, nullptr};
            for (char32_t cp : Utf8::Decode(p.text)) {
                std::string ch = Utf8::Encode(cp);
                // Measured as the growth of the whole part, so kerning counts. With characters 10
                // wide and a limit of 25, "abcde" becomes "ab", "cd" and "e".
                float cw = m_.width(part.text + ch) - part.width;
                bool hasContent = !line().pieces.empty() || !part.text.empty();
                if (hasContent && line().width + part.width + cw > maxWidth_) {
                    if (!part.text.empty()) Put(part);
                    NewLine();
                    part.text.clear();
                    part.width = 0;
                    cw = m_.width(ch);
                }
                part.text += ch;
                part.width += cw;
            }
            if (!part.text.empty()) Put(std::move(part));
        }
    }

    static bool Blank(const Piece& p) {
        return !p.sprite && p.text.find_first_not_of(' ') == std::string::npos;
    }

    // Neighbouring texts of one colour become one piece, measured as a whole; spaces, having no
    // colour to show, join either side.
    void Merge(Line& line) const {
        std::vector<Piece> merged;
        for (auto& p : line.pieces) {
            Piece* last = merged.empty() ? nullptr : &merged.back();
            bool joins =
                last && !p.sprite && !last->sprite && (last->color == p.color || Blank(p) || Blank(*last));
            if (!joins) {
                merged.push_back(std::move(p));
                continue;
            }
            // A blank piece takes the colour of the text that joins it; otherwise that text would
            // lose its own.
            if (Blank(*last)) last->color = p.color;
            last->text += p.text;
        }
        line.width = 0;
        for (auto& p : merged) {
            // The joined text can measure differently from the sum of its parts, so widths and
            // offsets are computed afresh. Sprites keep theirs.
            if (!p.sprite) p.width = m_.width(p.text);
            p.x = line.width;
            line.width += p.width;
        }
        line.pieces = std::move(merged);
    }

    // Held by reference, so the metrics must outlive the builder.
    const TextLayout::Metrics& m_;
    float maxWidth_;
    // Starts with one line, so line() is valid at once and an empty text is still one line high.
    std::vector<Line> lines_{1};
    std::vector<Piece> word_;
    std::string spaces_;
};
}  // namespace

TextLayout::Result TextLayout::Build(const std::vector<RichText::Run>& runs, const Metrics& metrics,
                                     const SpriteLookup& sprites, float maxWidth) {
    Builder builder(metrics, maxWidth);
    for (auto& run : runs) {
        // A sprite that is not found does not end the word, so the texts on both sides of it stay
        // together.
        if (!run.isSprite())
            builder.AddText(run.text, run.color);
        else if (SpritePtr s = sprites ? sprites(run.sprite) : nullptr)
            builder.AddSprite(std::move(s));
    }
    Result r;
    r.lines = builder.Finish();
    for (auto& line : r.lines) r.width = std::max(r.width, line.width);
    // Three lines of height 40 and advance 48 give 40 + 48 * 2 = 136.
    r.height = metrics.lineHeight + metrics.lineAdvance * float(r.lines.size() - 1);
    return r;
}

}  // namespace engine
