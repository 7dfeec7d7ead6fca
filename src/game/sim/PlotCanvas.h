#pragma once
#include <SDL_ttf.h>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

struct SDL_Surface;

namespace Vexbrook {

// An RGBA picture drawn with rectangles and text (the game's DejaVu Sans), saved as a PNG. Needs
// no display and no engine context.
class PlotCanvas {
public:
    enum class Align { Left, Centre, Right };
    struct Rgb {
        uint8_t r, g, b;
    };

    PlotCanvas(int width, int height, std::filesystem::path fontFile);
    ~PlotCanvas();
    PlotCanvas(const PlotCanvas&) = delete;
    PlotCanvas& operator=(const PlotCanvas&) = delete;

    // The surface was made; text needs the font as well.
    bool ok() const { return surface != nullptr; }
    int width() const { return w; }
    int height() const { return h; }

    void Fill(int x, int y, int width, int height, Rgb colour);
    // Text whose top edge is at y; x is its left edge, centre or right edge by align.
    void Text(int x, int y, const std::string& text, int size, Rgb colour, Align align = Align::Left);
    bool SavePng(const std::filesystem::path& file) const;

private:
    TTF_Font* Font(int size);

    int w, h;
    std::filesystem::path fontFile;
    SDL_Surface* surface = nullptr;
    bool ttf = false;
    std::map<int, TTF_Font*> fonts;
};

}  // namespace Vexbrook
