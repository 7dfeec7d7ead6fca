#pragma once
#include <filesystem>
#include <optional>
#include <string_view>
#include "engine/math/Vec.h"

struct SDL_Surface;

namespace engine {

// Turns an image file into pixels. Safe on any thread (loader threads decode here).
class ImageDecoder {
public:
    struct Image {
        SDL_Surface* surface = nullptr;  // owned by the caller
        float scale = 1;                 // raster pixels per nominal pixel
    };

    // `<base>.svg` rasterised at rasterScale times its nominal size, else `<base>.png` as it is.
    // A null surface when neither exists or decodes (one log line).
    static Image Decode(const std::filesystem::path& base, float rasterScale);

    // `<base>.svg` rasterised at this height, its width following its shape (the width asked
    // for is only told in the log); nullptr (one log line) when it cannot be.
    static SDL_Surface* RasteriseSvg(const std::filesystem::path& base, int width, int height);

    // The size an SVG declares on its root element (width/height in px, else its viewBox).
    static std::optional<Vec2> SvgNominalSize(std::string_view svg);
    // The pixel size Decode gives an SVG of that nominal size at that scale.
    static Vec2 SvgRasterSize(Vec2 nominal, float rasterScale);
    // The nominal size of `<base>.svg` from its first lines alone; none for other images.
    static std::optional<Vec2> SvgFileNominalSize(const std::filesystem::path& base);

private:
    static Image DecodeSvg(const std::filesystem::path& file, float rasterScale);
};

}  // namespace engine
