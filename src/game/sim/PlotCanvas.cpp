/*
 * Draws filled rectangles and blended text onto an SDL surface in memory and writes it out as a
 * PNG. The constructor makes the surface and starts the font library; if either fails, the drawing
 * calls that need it do nothing. Fonts are opened on first use and kept by size until the
 * destructor.
 */
#include "game/sim/PlotCanvas.h"

#include <SDL.h>
#include <SDL_image.h>
#include "engine/core/Log.h"

namespace Vexbrook {

PlotCanvas::PlotCanvas(int width, int height, std::filesystem::path fontFile_)
    : w(width), h(height), fontFile(std::move(fontFile_)) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) engine::Log::Errorf("plot: no {}x{} picture could be made ({})", w, h, SDL_GetError());
    ttf = TTF_Init() == 0;
    if (!ttf) engine::Log::Errorf("plot: the font library did not start ({}); no labels", TTF_GetError());
    Fill(0, 0, w, h, {255, 255, 255});
}

PlotCanvas::~PlotCanvas() {
    // Fonts have to be closed before TTF_Quit, as SDL_ttf must still be running to close them.
    for (auto& [size, font] : fonts)
        if (font) TTF_CloseFont(font);
    if (ttf) TTF_Quit();
    SDL_FreeSurface(surface);
}

void PlotCanvas::Fill(int x, int y, int width, int height, Rgb c) {
    if (!surface || width <= 0 || height <= 0) return;
    SDL_Rect rect{x, y, width, height};
    SDL_FillRect(surface, &rect, SDL_MapRGBA(surface->format, c.r, c.g, c.b, 255));
}

TTF_Font* PlotCanvas::Font(int size) {
    if (!ttf) return nullptr;
    auto it = fonts.find(size);
    if (it != fonts.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(fontFile.string().c_str(), size);
    if (!font && fonts.empty())
        engine::Log::Errorf("plot: font \"{}\" cannot be opened ({}); no labels", fontFile.string(),
                            TTF_GetError());
    // A failed open is stored as null too, so that size is not tried again and later labels skip
    // quietly.
    fonts[size] = font;
    return font;
}

void PlotCanvas::Text(int x, int y, const std::string& text, int size, Rgb c, Align align) {
    TTF_Font* font = surface ? Font(size) : nullptr;
    if (!font || text.empty()) return;
    SDL_Surface* words = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{c.r, c.g, c.b, 255});
    if (!words) return;
    // Words 60 wide at x 100 start at 70 when centred and at 40 when right-aligned.
    if (align == Align::Centre) x -= words->w / 2;
    if (align == Align::Right) x -= words->w;
    SDL_Rect at{x, y, words->w, words->h};
    SDL_SetSurfaceBlendMode(words, SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(words, nullptr, surface, &at);
    SDL_FreeSurface(words);
}

bool PlotCanvas::SavePng(const std::filesystem::path& file) const {
    return surface && IMG_SavePNG(surface, file.string().c_str()) == 0;
}

}  // namespace Vexbrook
