/*
 * Turns files under the assets folder into sprites, sheets, JSON documents and materials. A
 * sprite's picture comes first because it settles the raster scale, and the sidecar is applied
 * last because its sizes are multiplied by that scale. Sheets are built by reading sprites one at
 * a time. ReadJson and PreloadJson meet in one process-wide store behind a mutex, while sidecars
 * and materials are parsed anew on each read.
 */
#include "engine/assets/AssetReader.h"

#include <SDL.h>
#include <algorithm>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <unordered_map>
#include "engine/assets/ImageDecoder.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
// Which failures to parsing a file are worth a line: the caller decides.
enum class Tell { Everything, AllButMissing, Nothing };

// nullptr when missing or malformed.
JsonPtr ParseFile(const std::filesystem::path& file, Tell tell) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (tell == Tell::Everything) Log::Errorf("asset \"{}\" not found", file.string());
        return nullptr;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // The arguments mean no callback, no exceptions and comments allowed, so bad text comes back
    // as a discarded value instead of a throw.
    auto json = nlohmann::json::parse(text.str(), nullptr, false, true);
    if (json.is_discarded()) {
        if (tell != Tell::Nothing) Log::Errorf("asset \"{}\" is not valid JSON", file.string());
        return nullptr;
    }
    return std::make_shared<const nlohmann::json>(std::move(json));
}

// Every engine context reads its templates and data files again, and the simulator starts one
// context per run in the same process: parsing the same files was a good share of a run. A parsed
// document is immutable, so the contexts share it; a file whose size or time has changed since is
// read again. Only good documents are kept, so a bad file still tells every context.
JsonPtr ParseShared(const std::filesystem::path& file, Tell tell = Tell::Everything) {
    // The time and size together stamp the version of the file that the document was parsed from.
    struct Parsed {
        std::filesystem::file_time_type time;
        std::uintmax_t size;
        JsonPtr json;
    };
    static std::mutex mutex;
    static std::unordered_map<std::string, Parsed> parsed;

    std::error_code timeError, sizeError;
    const auto time = std::filesystem::last_write_time(file, timeError);
    const auto size = std::filesystem::file_size(file, sizeError);
    // Without both stamps a stored copy cannot be checked, so the file is read directly and
    // nothing is kept; for a missing file this also gives the usual error line.
    if (timeError || sizeError) return ParseFile(file, tell);
    // The key is the path as spelled, so the same file reached by another spelling is parsed and
    // kept separately.
    const std::string key = file.string();
    {
        // The lock covers the lookup and the store but not the parsing, so a slow file does not
        // hold up other threads. Two threads may then parse the same file at once; the later store
        // wins and both documents stay valid.
        std::lock_guard lock(mutex);
        auto it = parsed.find(key);
        if (it != parsed.end() && it->second.time == time && it->second.size == size) return it->second.json;
    }
    JsonPtr json = ParseFile(file, tell);
    if (json) {
        std::lock_guard lock(mutex);
        // The stamps were taken before the read, so a file that changes in between is kept under
        // its old stamp and read again next time.
        parsed[key] = {time, size, json};
    }
    return json;
}

// Checks the length and every element before writing, so on false the output still holds its
// defaults.
bool ReadFloats(const nlohmann::json& j, float* out, size_t count) {
    if (!j.is_array() || j.size() != count) return false;
    for (auto& v : j)
        if (!v.is_number()) return false;
    for (size_t i = 0; i < count; ++i) out[i] = j[i].get<float>();
    return true;
}
}  // namespace

// A screen 960 high gives a raster scale of 0.5; a zero or negative height gives 1.
AssetReader::AssetReader(std::filesystem::path assetsDir, float screenHeight, bool deferPictures)
    : assets_(std::move(assetsDir)),
      rasterScale_(screenHeight > 0 ? screenHeight / kReferenceHeight : 1.f),
      deferPictures_(deferPictures) {}

SpritePtr AssetReader::ReadSprite(const std::string& path) const {
    const std::filesystem::path base = assets_ / "art" / path;
    // The sidecar is optional, so only a malformed one is logged.
    JsonPtr side = ParseFile(assets_ / "art" / (path + ".json"), Tell::AllButMissing);
    if (side && !side->is_object()) {
        Log::Errorf("sprite settings \"{}.json\" are not an object; using defaults", path);
        side = nullptr;
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::filesystem::path(path).filename().string();
    float scale = 1;
    // Pictures the art marks deferred are the large ones (backgrounds): drawn when first shown.
    bool large = false;
    // A value that is not a boolean counts as false here; ApplySidecar gives the warning.
    if (side)
        if (auto it = side->find("deferred"); it != side->end() && it->is_boolean()) large = it->get<bool>();
    const bool defer = deferPictures_ || large;
    // An SVG whose size is known without drawing it can wait until it is first drawn, and can be
    // drawn again at any size.
    std::optional<Vec2> nominal = ImageDecoder::SvgFileNominalSize(base);
    // No size means a PNG, or an SVG whose start does not give one. Those take the other branch
    // and are decoded now, even when deferring was asked for.
    if (nominal) {
        const Vec2 size = ImageDecoder::SvgRasterSize(*nominal, rasterScale_);
        SDL_Surface* made = defer ? nullptr : ImageDecoder::RasteriseSvg(base, int(size.x), int(size.y));
        // Only a picture drawn now can fail here; a deferred one has no surface yet by design.
        if (!defer && !made) return nullptr;
        // The function holds its own copy of the base path, so it can draw the picture long after
        // this call has returned.
        sprite->texture = Texture::FromPicture(
            int(size.x), int(size.y), [base](int w, int h) { return ImageDecoder::RasteriseSvg(base, w, h); },
            path, made, large);
        // Taken from the rounded height, not from rasterScale_: a nominal height of 50 at 0.75
        // becomes 38 pixels, so the scale is 0.76.
        scale = size.y / nominal->y;
    } else {
        ImageDecoder::Image image = ImageDecoder::Decode(base, rasterScale_);
        if (!image.surface) return nullptr;
        sprite->texture = Texture::FromSurface(image.surface, path);
        scale = image.scale;
    }
    sprite->pixelRect = {0, 0, float(sprite->texture->width()), float(sprite->texture->height())};
    // Scaling this with the raster keeps the sprite's size in units: 200 nominal pixels at scale
    // 0.5 are 100 pixels at 50 per unit, still 2 units.
    sprite->pixelsPerUnit = 100 * scale;
    if (side) ApplySidecar(path, *side, scale, *sprite);
    return sprite;
}

// Handles each key on its own: a bad value is warned about and leaves the sprite's current
// setting, and the other keys still apply.
void AssetReader::ApplySidecar(const std::string& path, const nlohmann::json& side, float rasterScale,
                               Sprite& sprite) const {
    auto warn = [&](const char* key) {
        Log::Warningf("sprite settings \"{}.json\": bad \"{}\" ignored", path, key);
    };
    if (auto it = side.find("pivot"); it != side.end()) {
        float pivot[2];
        if (ReadFloats(*it, pivot, 2))
            sprite.pivot = {pivot[0], pivot[1]};
        else
            warn("pivot");
    }
    if (auto it = side.find("pixelsPerUnit"); it != side.end()) {
        if (it->is_number() && it->get<float>() > 0)
            sprite.pixelsPerUnit = it->get<float>() * rasterScale;
        else
            warn("pixelsPerUnit");
    }
    if (auto it = side.find("deferred"); it != side.end() && !it->is_boolean()) warn("deferred");
    if (auto it = side.find("border"); it != side.end()) {
        if (ReadFloats(*it, sprite.border, 4)) {
            // Borders are written in nominal pixels and kept in raster pixels, so 20 at scale 0.5
            // becomes 10; negative ones become 0.
            for (float& b : sprite.border) b = std::max(0.f, b * rasterScale);
        } else {
            warn("border");
        }
    }
}

SpriteSheet AssetReader::ReadSheet(const std::string& name) const {
    SpriteSheet sheet;
    std::error_code ec;
    std::filesystem::directory_iterator it(assets_ / "art" / name, ec);
    if (ec) {
        Log::Errorf("sprite sheet \"{}\" not found (no folder art/{})", name, name);
        return sheet;
    }
    // A set, so a name present as both .svg and .png is read once; ReadSprite then looks for the
    // SVG first.
    std::set<std::string> stems;
    for (const auto& entry : it) {
        auto ext = entry.path().extension();
        if (entry.is_regular_file(ec) && (ext == ".svg" || ext == ".png"))
            stems.insert(entry.path().stem().string());
    }
    // An image that fails to load is left out and the rest of the sheet is kept.
    for (const auto& stem : stems)
        if (SpritePtr s = ReadSprite(name + "/" + stem)) sheet[stem] = s;
    if (sheet.empty()) Log::Errorf("sprite sheet \"{}\" has no images", name);
    return sheet;
}

JsonPtr AssetReader::ReadJson(const std::string& path) const {
    // Both "templates/a" and "templates/a.json" lead to the same file and the same stored
    // document.
    bool hasExtension = path.size() > 5 && path.ends_with(".json");
    return ParseShared(assets_ / (hasExtension ? path : path + ".json"));
}

void AssetReader::PreloadJson(const std::string& folder) const {
    namespace fs = std::filesystem;
    std::error_code error;
    // A missing folder sets the error before the first step, and an error while stepping ends the
    // walk; neither is logged.
    for (fs::recursive_directory_iterator it(assets_ / folder, error), end; !error && it != end; it.increment(error))
        if (it->is_regular_file(error) && it->path().extension() == ".json")
            ParseShared(it->path(), Tell::Nothing);
}

MaterialPtr AssetReader::ReadMaterial(const std::string& name) const {
    // A missing file is not told by the parser because the line below reports it; a malformed one
    // gets both lines.
    JsonPtr json = ParseFile(assets_ / "materials" / (name + ".json"), Tell::AllButMissing);
    if (!json || !json->is_object()) {
        Log::Errorf("material \"{}\" is missing or damaged; using the default material", name);
        return std::make_shared<Material>(name, Shader::Default);
    }
    std::string shaderName = json->value("shader", std::string("default"));
    auto shader = Material::ParseShader(shaderName);
    // An unknown shader replaces only the shader: the floats below are still applied.
    if (!shader) Log::Errorf("material \"{}\": unknown shader \"{}\"; drawn as default", name, shaderName);
    auto material = std::make_shared<Material>(name, shader.value_or(Shader::Default));
    if (auto it = json->find("floats"); it != json->end() && it->is_object()) {
        for (auto& [key, value] : it->items()) {
            if (value.is_number())
                material->SetFloat(key, value.get<float>());
            else
                Log::Warningf("material \"{}\": float \"{}\" is not a number", name, key);
        }
    }
    return material;
}

}  // namespace engine
