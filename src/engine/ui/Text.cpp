/*
 * Turns a string into one texture plus a list of inline sprite places, and draws both in the
 * node's rectangle. Each visible draw makes a key of the values that shape the pixels; when it
 * differs from the stored key the text is laid out and rasterised again, otherwise the finished
 * block is reused. Layout and rasterising count in screen pixels downwards from the block's top,
 * while the rectangle and the preferred sizes are in canvas units with y upwards, so results are
 * divided by the canvas scale.
 */
#include "engine/ui/Text.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontCache.h"
#include "engine/render/SettingsReader.h"
#include "engine/ui/UiSprites.h"

namespace engine {
namespace {
constexpr const char* kInlineSheet = "TextSprites";

Uint8 Byte(float v) {
    return Uint8(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
}

// Fractions of the free room left of / above the text block.
float HorizontalShare(Text::Alignment a) {
    // Relies on Alignment listing three columns per row: UpperRight is 2, so 2 % 3 = 2 gives 1,
    // and MiddleCenter is 4, giving 0.5. VerticalShare gets the row by dividing, so reordering the
    // enum breaks both.
    return float(int(a) % 3) * 0.5f;
}
float VerticalShare(Text::Alignment a) {
    return float(int(a) / 3) * 0.5f;
}
}  // namespace

std::function<SpritePtr(const std::string&)> Text::spriteResolver = Text::DefaultSpriteLookup;

SpritePtr Text::DefaultSpriteLookup(const std::string& name) {
    return UiSprites::FromSheet(kInlineSheet, name);
}

int Text::PixelSize() const {
    // Bounded so that a mistyped size cannot ask for a screen-sized glyph cache.
    float px = fontSize * Canvas::PixelsPerCanvasUnit();
    // Sizes below one pixel, zero and negative ones included, become 1.
    return px >= 1 ? int(std::lround(std::min(px, 1024.f))) : 1;
}

TTF_Font* Text::Font() const {
    return FontCache::current().Get(bold, PixelSize());
}

TextLayout::Result Text::Layout(TTF_Font* font, float maxWidthPx) const {
    TextLayout::Metrics m;
    m.width = [font](const std::string& s) {
        int w = 0, h = 0;
        if (!s.empty()) TTF_SizeUTF8(font, s.c_str(), &w, &h);
        return float(w);
    };
    m.lineHeight = float(TTF_FontHeight(font));
    // Spacing stretches the step between lines but not the line height. Rasterise repeats both
    // formulas, so they must change together.
    m.lineAdvance = float(TTF_FontLineSkip(font)) * lineSpacing;
    auto runs = richText ? RichText::Parse(text) : RichText::Plain(text);
    return TextLayout::Build(runs, m, spriteResolver, maxWidthPx);
}

float Text::preferredWidth() const {
    TTF_Font* font = Font();
    return font ? Layout(font, 0).width / Canvas::PixelsPerCanvasUnit() : 0.f;
}

// Counts the lines that Truncate would hide as well, because Layout takes no height limit.
float Text::preferredHeight() const {
    TTF_Font* font = Font();
    if (!font) return 0;
    float ppcu = Canvas::PixelsPerCanvasUnit();
    float maxWidth = wordWrap ? node()->rectSize().x * ppcu : 0;
    return Layout(font, maxWidth).height / ppcu;
}

// Nothing is marked stale here: the next visible draw compares keys and notices new values, just
// as when the public fields are set directly.
void Text::Configure(const nlohmann::json& settings) {
    SettingsReader s(settings, "Text");
    ConfigureGraphic(s);
    s.Read("text", text);
    s.Read("size", fontSize);
    // A name with one side centres the other axis: "left" is MiddleLeft and "top" is UpperCenter.
    s.ReadEnum("align", alignment,
               {{"upperLeft", Alignment::UpperLeft},
                {"topLeft", Alignment::UpperLeft},
                {"upperCenter", Alignment::UpperCenter},
                {"top", Alignment::UpperCenter},
                {"upperRight", Alignment::UpperRight},
                {"topRight", Alignment::UpperRight},
                {"middleLeft", Alignment::MiddleLeft},
                {"left", Alignment::MiddleLeft},
                {"middleCenter", Alignment::MiddleCenter},
                {"center", Alignment::MiddleCenter},
                {"middleRight", Alignment::MiddleRight},
                {"right", Alignment::MiddleRight},
                {"lowerLeft", Alignment::LowerLeft},
                {"bottomLeft", Alignment::LowerLeft},
                {"lowerCenter", Alignment::LowerCenter},
                {"bottom", Alignment::LowerCenter},
                {"lowerRight", Alignment::LowerRight},
                {"bottomRight", Alignment::LowerRight}});
    s.Read("lineSpacing", lineSpacing);
    s.Read("wrap", wordWrap);
    s.ReadEnum("overflow", overflow, {{"overflow", Overflow::Overflow}, {"truncate", Overflow::Truncate}});
    s.Read("bold", bold);
    s.Read("rich", richText);
}

Text::Key Text::MakeKey(const Rect& rect) const {
    float ppcu = Canvas::PixelsPerCanvasUnit();
    Color c = color();
    // Active limits are at least 1, since 0 stands for no limit. Alpha is fixed at 1 so that a
    // fade does not change the key, and vertical alignment is left out because it only moves the
    // finished block.
    return {text,
            PixelSize(),
            bold,
            richText,
            lineSpacing,
            wordWrap ? std::max(1, int(std::lround(rect.w * ppcu))) : 0,
            overflow == Overflow::Truncate ? std::max(1, int(std::lround(rect.h * ppcu))) : 0,
            {c.r, c.g, c.b, 1},
            HorizontalShare(alignment)};
}

void Text::Rasterise(TTF_Font* font, const TextLayout::Result& layout, const Key& key) {
    // The old results go first, so that an early return below leaves nothing stale to draw.
    texture_.reset();
    sprites_.clear();
    float lineHeight = float(TTF_FontHeight(font));
    float advance = float(TTF_FontLineSkip(font)) * lineSpacing;
    size_t lines = layout.lines.size();
    // Drops lines from the end until the rest fit: with line height 40, advance 48 and a limit of
    // 100, three lines need 136 and two need 88, so two stay.
    if (key.maxHeight > 0)
        while (lines > 0 && lineHeight + advance * float(lines - 1) > float(key.maxHeight)) --lines;
    int w = int(std::ceil(layout.width));
    int h = lines ? int(std::ceil(lineHeight + advance * float(lines - 1))) : 0;
    blockPx_ = {float(w), float(h)};
    if (w <= 0 || h <= 0) return;
    SDL_Surface* block = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    // DrawGraphic stores the key even after this failure, so the attempt is not repeated until the
    // key changes.
    if (!block) {
        Log::Errorf("text \"{}\" cannot be drawn: {}", text, SDL_GetError());
        return;
    }
    for (size_t i = 0; i < lines; ++i) {
        const auto& line = layout.lines[i];
        // Lines align within the block, not the rectangle: in a block 200 wide, a centred line of
        // 120 starts at 40.
        float left = (float(w) - line.width) * key.hAlign, top = advance * float(i);
        for (const auto& p : line.pieces) {
            if (p.sprite) {
                sprites_.push_back({p.sprite, {left + p.x, top, p.width, lineHeight}});
                continue;
            }
            if (p.text.find_first_not_of(' ') == std::string::npos) continue;
            // A piece's own alpha goes into the texture and is multiplied by the tint when drawn.
            Color c = p.color.value_or(key.rgb);
            SDL_Surface* glyphs =
                TTF_RenderUTF8_Blended(font, p.text.c_str(), {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)});
            if (!glyphs) continue;
            // Pieces do not overlap, so a plain copy keeps the glyphs' own alpha.
            SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_NONE);
            SDL_Rect dst{int(std::lround(left + p.x)), int(std::lround(top)), glyphs->w, glyphs->h};
            SDL_BlitSurface(glyphs, nullptr, block, &dst);
            SDL_FreeSurface(glyphs);
        }
    }
    texture_ = Texture::FromSurface(block, "text");
}

void Text::DrawGraphic(RenderContext& ctx, float groupAlpha) {
    // The colour's red, green and blue are in the texture; its alpha and the state tint apply here.
    Color fade = crossFadeColor();
    Color tint{fade.r, fade.g, fade.b, color().a * fade.a * groupAlpha};
    TTF_Font* font = Font();
    // A fully faded text returns before rasterising, so changes made while it is hidden cost
    // nothing until it shows.
    if (!font || tint.a <= 0) return;
    Rect r = node()->localRect();
    Key key = MakeKey(r);
    if (!built_ || !(key == key_)) {
        Rasterise(font, Layout(font, float(key.maxWidth)), key);
        key_ = key;
        built_ = true;
    }
    float ppcu = Canvas::PixelsPerCanvasUnit();
    Vec2 size = blockPx_ / ppcu;
    float left = r.x + (r.w - size.x) * HorizontalShare(alignment);
    // With r.y 0, r.h 100 and a block 40 high, middle alignment gives 100 - 60 * 0.5 = 70. A block
    // larger than the rectangle makes the free room negative and sticks out by the same shares.
    float top = r.y + r.h - (r.h - size.y) * VerticalShare(alignment);
    Vec2 corners[4];
    if (texture_) {
        LocalToWorld({left, top - size.y, size.x, size.y}, corners);
        ctx.DrawQuad(texture_.get(), {0, 0, blockPx_.x, blockPx_.y}, corners, tint);
    }
    for (auto& s : sprites_) {
        if (!s.sprite->texture) continue;
        // The place is measured down from the block's top, so the sprite's lower edge lies px.y +
        // px.h below it. Sprites get the tint but not the text's own red, green and blue.
        Rect local{left + s.px.x / ppcu, top - (s.px.y + s.px.h) / ppcu, s.px.w / ppcu, s.px.h / ppcu};
        LocalToWorld(local, corners);
        ctx.DrawQuad(s.sprite->texture.get(), s.sprite->pixelRect, corners, tint);
    }
}

BRICKMOOR_REGISTER_COMPONENT(Text);

}  // namespace engine
