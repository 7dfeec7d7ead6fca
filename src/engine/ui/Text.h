#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

// A text in its node's rectangle. The font size is in canvas units; the text is rasterised at
// the screen's pixel size and kept in a texture until the text, its size, its colour or its
// rectangle's width changes (alpha and state tints apply when drawn, so fades cost nothing).
// Rich text: <color=#RRGGBB[AA]>...</color> and <sprite name="x">, sprites found through
// spriteResolver and scaled to the line height.
class Text : public Graphic {
public:
    enum class Alignment {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight
    };
    // Overflow: lines go on past the rectangle. Truncate: only lines that fit its height show.
    enum class Overflow { Overflow, Truncate };

    std::string text;
    float fontSize = 36;
    Alignment alignment = Alignment::UpperLeft;
    float lineSpacing = 1;
    bool wordWrap = true;
    Overflow overflow = Overflow::Overflow;
    bool bold = false;
    bool richText = true;

    // Finds inline sprites by name. The default looks in the sprite sheet "TextSprites".
    static std::function<SpritePtr(const std::string&)> spriteResolver;
    static SpritePtr DefaultSpriteLookup(const std::string& name);

    // The size the text needs, in canvas units: the widest line unwrapped; the height of the
    // lines wrapped at the rectangle's width (when wordWrap).
    float preferredWidth() const;
    float preferredHeight() const;

    void Configure(const nlohmann::json& settings) override;
    void DrawGraphic(RenderContext& ctx, float groupAlpha) override;

private:
    struct Key {
        std::string text;
        int pixelSize = 0;
        bool bold = false, rich = true;
        float lineSpacing = 1;
        int maxWidth = 0;   // pixels, 0: no wrapping
        int maxHeight = 0;  // pixels, 0: every line shows
        Color rgb;
        float hAlign = 0;
        bool operator==(const Key&) const = default;
    };
    struct SpritePlace {
        SpritePtr sprite;
        Rect px;  // in the text block, pixels from its top left
    };

    int PixelSize() const;
    TTF_Font* Font() const;
    TextLayout::Result Layout(TTF_Font* font, float maxWidthPx) const;
    Key MakeKey(const Rect& rect) const;
    void Rasterise(TTF_Font* font, const TextLayout::Result& layout, const Key& key);

    Key key_;
    bool built_ = false;
    std::shared_ptr<Texture> texture_;
    std::vector<SpritePlace> sprites_;
    Vec2 blockPx_;  // the drawn block's size in pixels
};

}  // namespace engine
