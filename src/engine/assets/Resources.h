#pragma once
#include <string>
#include <unordered_map>
#include "engine/assets/AssetReader.h"
#include "engine/assets/AssetWorker.h"
#include "engine/assets/ResourceRequest.h"

namespace engine {

// Assets by path under the engine context's assets folder, loaded once and shared: sprites
// (art/<path>.svg or .png), sprite sheets (every image of the folder art/<name>/), materials
// (materials/<Name>.json) and JSON files (<path>.json). Missing assets give an empty result (a
// default material) and one log line, never a crash; the miss is remembered, not retried.
// Main thread only, except that LoadAsync may read files on a loader thread.
class Resources {
public:
    Resources();
    ~Resources();

    static SpritePtr LoadSprite(const std::string& path);
    // A sprite by template reference: "path" for an image of its own, "sheet:name" for a sprite
    // of a sheet.
    static SpritePtr LoadSpriteRef(const std::string& ref);
    static SpriteSheet LoadSheet(const std::string& name);
    // The named sprite of a sheet; nullptr and a log line when it has none.
    static SpritePtr SheetSprite(const SpriteSheet& sheet, const std::string& name);
    // The same shared material for a name every time.
    static MaterialPtr LoadMaterial(const std::string& name);
    // What sprites draw with when they have no material of their own.
    static MaterialPtr DefaultMaterial();
    static JsonPtr LoadJson(const std::string& path);

    // Completes in a later frame, on the main thread. Headless, the load happens on the main
    // thread in the next frame, so runs repeat exactly; with a window (or after
    // SetBackgroundLoading(true)) files are read and decoded on a loader thread first.
    static ResourceRequestPtr LoadAsync(const std::string& path, AssetKind kind);
    static void SetBackgroundLoading(bool on);

private:
    static Resources& Instance();
    static AssetReader Reader();
    bool IsCached(const ResourceRequest& request) const;
    // Keeps what a loader thread read, unless a synchronous load got there first.
    void Store(const ResourceRequest& loaded);
    void Complete(ResourceRequest& request);
    // Sprites of a sheet are the same objects as the sprites loaded one by one.
    SpriteSheet Share(const std::string& name, SpriteSheet sheet);

    std::unordered_map<std::string, SpritePtr> sprites_;
    std::unordered_map<std::string, SpriteSheet> sheets_;
    std::unordered_map<std::string, MaterialPtr> materials_;
    std::unordered_map<std::string, JsonPtr> json_;
    MaterialPtr default_;
    bool background_;
    AssetWorker worker_;  // declared last: joined before the caches go
};

}  // namespace engine
