/*
 * Loads pictures through SDL_image, drawing SVGs at a size worked out from their own text. A small
 * scanner reads the root element's attributes for the nominal size, and one rounding rule turns
 * that into pixels, so a size foretold from the head of a file matches what is drawn later. PNGs
 * skip all this and keep their own pixels. The functions share no state; each call opens and reads
 * its file again.
 */
#include "engine/assets/ImageDecoder.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>
#include "engine/core/Log.h"

namespace engine {
namespace {
std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The quoted value of an attribute of an element's text.
std::optional<std::string_view> AttributeValue(std::string_view tag, std::string_view name) {
    // A match counts only after white space and before an equals sign, so "width" is not found
    // inside "stroke-width".
    for (size_t pos = tag.find(name); pos != std::string_view::npos; pos = tag.find(name, pos + 1)) {
        if (pos == 0 || !IsSpace(tag[pos - 1])) continue;
        size_t p = pos + name.size();
        while (p < tag.size() && IsSpace(tag[p])) ++p;
        if (p >= tag.size() || tag[p] != '=') continue;
        ++p;
        while (p < tag.size() && IsSpace(tag[p])) ++p;
        if (p >= tag.size() || (tag[p] != '"' && tag[p] != '\'')) continue;
        size_t close = tag.find(tag[p], p + 1);
        if (close == std::string_view::npos) return std::nullopt;
        return tag.substr(p + 1, close - p - 1);
    }
    return std::nullopt;
}

// Numbers separated by spaces or commas, each optionally followed by "px"; none when
// anything else (another unit) is in the way.
std::vector<float> Numbers(std::string_view text) {
    std::vector<float> out;
    // Copied because strtof needs a terminating zero, which a string_view does not promise.
    std::string buffer(text);
    const char* p = buffer.c_str();
    while (*p) {
        if (IsSpace(*p) || *p == ',') {
            ++p;
            continue;
        }
        char* end = nullptr;
        float v = std::strtof(p, &end);
        // One unreadable piece empties the whole list: "12px, 8" gives 12 and 8, but "100%" stops
        // at the percent sign and gives nothing.
        if (end == p) return {};
        out.push_back(v);
        p = end;
        if (std::strncmp(p, "px", 2) == 0) p += 2;
    }
    return out;
}

// Exactly one number is wanted, so a list or a foreign unit counts as no length.
std::optional<float> Length(std::string_view tag, std::string_view name) {
    auto value = AttributeValue(tag, name);
    if (!value) return std::nullopt;
    auto numbers = Numbers(*value);
    if (numbers.size() != 1) return std::nullopt;
    return numbers[0];
}
}  // namespace

std::optional<Vec2> ImageDecoder::SvgNominalSize(std::string_view svg) {
    size_t start = svg.find("<svg");
    if (start == std::string_view::npos) return std::nullopt;
    // Skips the four characters of "<svg" but keeps the space after them, which AttributeValue
    // needs in front of the first attribute. With no closing bracket the count is huge and substr
    // stops at the end of the text.
    std::string_view tag = svg.substr(start + 4, svg.find('>', start) - start - 4);
    auto w = Length(tag, "width"), h = Length(tag, "height");
    // If either length is unusable both come from the viewBox, whose last two numbers are width
    // and height: "0 0 200 100" gives 200 by 100.
    if (!w || !h) {
        auto box = Numbers(AttributeValue(tag, "viewBox").value_or(""));
        if (box.size() != 4) return std::nullopt;
        w = box[2], h = box[3];
    }
    // Callers divide by the height, so a zero or negative size is reported as none.
    if (*w <= 0 || *h <= 0) return std::nullopt;
    return Vec2{*w, *h};
}

// The height is rounded and kept at 1 or more, then the width follows the rounded height: 101 by
// 50 at 0.5 gives a height of 25 and a width of 50.5, rounded up to 51.
Vec2 ImageDecoder::SvgRasterSize(Vec2 nominal, float rasterScale) {
    // The rasteriser is given the height and scales the width with it, rounding up.
    const float h = float(std::max(1, int(std::lround(nominal.y * rasterScale))));
    return {std::ceil(nominal.x * (h / nominal.y)), h};
}

std::optional<Vec2> ImageDecoder::SvgFileNominalSize(const std::filesystem::path& base) {
    std::ifstream in(base.string() + ".svg", std::ios::binary);
    if (!in) return std::nullopt;
    std::string head(4096, '\0');
    in.read(head.data(), std::streamsize(head.size()));
    // A file shorter than the buffer ends the read early, so the text is cut to the bytes that
    // arrived.
    head.resize(size_t(in.gcount()));
    // The root element must be whole within the part read.
    size_t root = head.find("<svg");
    if (root == std::string::npos || head.find('>', root) == std::string::npos) return std::nullopt;
    return SvgNominalSize(head);
}

ImageDecoder::Image ImageDecoder::Decode(const std::filesystem::path& base, float rasterScale) {
    std::error_code ec;
    std::filesystem::path svg = base.string() + ".svg", png = base.string() + ".png";
    // The SVG wins when both files exist; a broken SVG does not fall back to the PNG.
    if (std::filesystem::is_regular_file(svg, ec)) return DecodeSvg(svg, rasterScale);
    if (!std::filesystem::is_regular_file(png, ec)) {
        Log::Errorf("image \"{}\" not found (.svg or .png)", base.string());
        return {};
    }
    SDL_Surface* s = IMG_Load(png.string().c_str());
    if (!s) Log::Errorf("image \"{}\" could not be decoded: {}", png.string(), IMG_GetError());
    return {s, 1};
}

SDL_Surface* ImageDecoder::RasteriseSvg(const std::filesystem::path& base, int width, int height) {
    const std::filesystem::path file = base.string() + ".svg";
    auto text = ReadFile(file);
    // The stream reads straight from the string without copying it, so the text must outlive the
    // stream.
    SDL_RWops* rw = text ? SDL_RWFromConstMem(text->data(), int(text->size())) : nullptr;
    // Given the height alone, the rasteriser keeps the picture's shape.
    SDL_Surface* s = rw ? IMG_LoadSizedSVG_RW(rw, 0, height) : nullptr;
    // The SVG loaders leave the stream open, so it is closed here whether or not drawing worked.
    if (rw) SDL_RWclose(rw);
    if (!s)
        Log::Errorf("SVG \"{}\" could not be drawn at {}x{}: {}", file.string(), width, height,
                    IMG_GetError());
    return s;
}

ImageDecoder::Image ImageDecoder::DecodeSvg(const std::filesystem::path& file, float rasterScale) {
    auto text = ReadFile(file);
    auto nominal = text ? SvgNominalSize(*text) : std::nullopt;
    SDL_RWops* rw = text ? SDL_RWFromConstMem(text->data(), int(text->size())) : nullptr;
    SDL_Surface* s = nullptr;
    if (rw && nominal)
        s = IMG_LoadSizedSVG_RW(rw, 0, int(SvgRasterSize(*nominal, rasterScale).y));
    else if (rw)
        s = IMG_LoadSVG_RW(rw);  // no readable size: draw it at its own size
    if (rw) SDL_RWclose(rw);
    if (!s) {
        Log::Errorf("SVG \"{}\" could not be read: {}", file.string(), IMG_GetError());
        return {};
    }
    // Measured from the surface really made, so height rounding is included; with no nominal size
    // the picture counts as drawn at scale 1.
    return {s, nominal ? float(s->h) / nominal->y : 1.f};
}

}  // namespace engine
