#pragma once
#include <filesystem>
#include <string>
#include "engine/assets/ResourceRequest.h"

namespace engine {

// Reads assets from files into fresh objects, without caching (except parsed JSON, see ReadJson). Safe on any thread: Resources
// calls it on the main thread for synchronous loads and on its loader thread for asynchronous
// ones. Every failure is one log line and an empty result.
class AssetReader {
public:
    // Sprites are rasterised for a screen of this height (the art is drawn for 1920). With
    // deferPictures every SVG is rasterised when first drawn (headless contexts seldom draw).
    AssetReader(std::filesystem::path assetsDir, float screenHeight, bool deferPictures = false);

    // art/<path>.svg or .png, with the optional sidecar art/<path>.json
    // { "pivot": [x, y], "pixelsPerUnit": 100, "border": [left, bottom, right, top],
    //   "deferred": true }; a deferred SVG is rasterised when first drawn (large pictures).
    SpritePtr ReadSprite(const std::string& path) const;
    // Every image in the folder art/<name>/, by file name without extension.
    SpriteSheet ReadSheet(const std::string& name) const;
    // <path>.json under the assets folder ("templates/Popup/PopupHome"). Parsed once a process
    // while the file stays the same: the document is shared by every reader.
    JsonPtr ReadJson(const std::string& path) const;
    // Parses every JSON file under <folder> of the assets folder into that shared store, so
    // processes forked afterwards start with them parsed. Quiet: a bad file is told by the load
    // that wants it.
    void PreloadJson(const std::string& folder) const;
    // materials/<name>.json { "shader": "glow", "floats": { "_AlphaThreshold": 0 } }; a missing or
    // damaged file gives a default material of that name.
    MaterialPtr ReadMaterial(const std::string& name) const;

    static constexpr float kReferenceHeight = 1920;

private:
    void ApplySidecar(const std::string& path, const nlohmann::json& side, float rasterScale,
                      Sprite& sprite) const;

    std::filesystem::path assets_;
    float rasterScale_;
    bool deferPictures_;
};

}  // namespace engine
