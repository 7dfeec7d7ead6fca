/*
 * Paints one sprite per entry of a list of texts by tinting a shared tile image and writing the
 * text over it. Paint decodes the tile once at a size suited to the screen, PaintOne copies it
 * onto a clear surface in the block's colour, and WriteValue adds a soft shadow and then the white
 * text. The decoded tile belongs to Paint, which frees it after the last sprite is made.
 */
#include "game/gameplay/BlockSkinPainter.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include "engine/assets/ImageDecoder.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/FontCache.h"
#include "game/data/Const.h"

namespace Vexbrook {
namespace {
Uint8 Channel(float c) {
    return Uint8(std::clamp(c, 0.f, 1.f) * 255.f + 0.5f);
}

// Longer numbers get a smaller type so that "128k" still fits the tile.
float TextShare(size_t length) {
    static constexpr float shares[] = {0.5f, 0.5f, 0.46f, 0.38f, 0.31f};
    // "16k" has three characters and takes 0.38 of the tile height; four or more characters share
    // the last entry, 0.31.
    return shares[std::min(length, std::size(shares) - 1)];
}

void BlitCentered(SDL_Surface* text, SDL_Surface* target, int dx, int dy) {
    SDL_Rect at{(target->w - text->w) / 2 + dx, (target->h - text->h) / 2 + dy, text->w, text->h};
    SDL_SetSurfaceBlendMode(text, SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(text, nullptr, target, &at);
}

void WriteValue(SDL_Surface* target, const std::string& value) {
    int pixels = std::max(6, int(float(target->h) * TextShare(value.size())));
    TTF_Font* font = engine::FontCache::current().Get(true, pixels);
    // Without a font the tile is still returned, just with no number on it.
    if (!font) return;
    int shadowOffset = std::max(1, target->h / 40);
    if (SDL_Surface* shadow = TTF_RenderUTF8_Blended(font, value.c_str(), SDL_Color{0, 0, 0, 70})) {
        BlitCentered(shadow, target, 0, shadowOffset);
        SDL_FreeSurface(shadow);
    }
    if (SDL_Surface* text = TTF_RenderUTF8_Blended(font, value.c_str(), SDL_Color{255, 255, 255, 255})) {
        BlitCentered(text, target, 0, 0);
        SDL_FreeSurface(text);
    }
}

engine::SpritePtr PaintOne(SDL_Surface* tile, float scale, engine::Color color, const std::string& value,
                           int id) {
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, tile->w, tile->h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!out) return nullptr;
    SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, 0, 0, 0, 0));
    // The tint stays on the shared tile after the blit, so all three channels are set again for
    // each block.
    SDL_SetSurfaceColorMod(tile, Channel(color.r), Channel(color.g), Channel(color.b));
    SDL_SetSurfaceBlendMode(tile, SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(tile, nullptr, out, nullptr);
    WriteValue(out, value);
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = "block" + std::to_string(id);
    sprite->texture = engine::Texture::FromSurface(out, "block_skin_0/" + sprite->name);
    sprite->pixelRect = {0, 0, float(out->w), float(out->h)};
    // Scaling this with the image keeps the world size steady: at scale 0.5, 50 pixels make a unit
    // instead of 100.
    sprite->pixelsPerUnit = 100 * scale;
    return sprite;
}
}  // namespace

std::vector<engine::SpritePtr> BlockSkinPainter::Paint(const std::vector<std::string>& values) {
    engine::Engine& e = engine::Engine::Current();
    // A screen 960 high gives 0.5; the floor of 0.1 keeps a tiny window from asking for an empty
    // image.
    float rasterScale = std::max(0.1f, e.screenSize().y / 1920.f);
    auto image = engine::ImageDecoder::Decode(e.config().assetsDir / "art" / TILE_ART, rasterScale);
    if (!image.surface) {
        engine::Log::Error("block skin 0: the tile art is missing; blocks are drawn without images");
        return {};
    }
    std::vector<engine::SpritePtr> sprites;
    for (size_t id = 0; id < values.size(); ++id) {
        engine::Color color = Const::ListBlockColor[std::min(id, Const::ListBlockColor.size() - 1)];
        sprites.push_back(PaintOne(image.surface, image.scale, color, values[id], int(id)));
    }
    SDL_FreeSurface(image.surface);
    return sprites;
}

}  // namespace Vexbrook
