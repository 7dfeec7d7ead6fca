/*
 * Keeps one cache per asset kind and fills it on demand through AssetReader. Synchronous loads go
 * through Cached, which returns the stored entry or reads and stores it. LoadAsync either queues
 * the completion directly or has the worker read into a private request first; the main thread
 * then puts that into the caches with Store, and Complete fetches the result through the ordinary
 * synchronous loads. The caches are therefore touched on the main thread alone and need no lock.
 */
#include "engine/assets/Resources.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
// Reads one asset of the request's kind into the request's result fields.
void Read(const AssetReader& reader, ResourceRequest& r) {
    switch (r.kind) {
        case AssetKind::Sprite:
            r.sprite = reader.ReadSprite(r.path);
            break;
        case AssetKind::Sheet:
            r.sheet = reader.ReadSheet(r.path);
            break;
        case AssetKind::Material:
            r.material = reader.ReadMaterial(r.path);
            break;
        case AssetKind::Json:
            r.json = reader.ReadJson(r.path);
            break;
    }
}

template <class Map, class Load>
typename Map::mapped_type Cached(Map& cache, const std::string& key, Load load) {
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    // An empty result is stored like any other, which is how a miss is remembered. The load may
    // add to this same map (a sheet reference adds the sheet's sprites), so the earlier iterator
    // is not used again afterwards.
    return cache.emplace(key, load()).first->second;
}
}  // namespace

// The default material stays outside the materials cache, so LoadMaterial("Default") looks for a
// file of its own and does not return this object.
Resources::Resources()
    : default_(std::make_shared<Material>("Default", Shader::Default)),
      background_(!Engine::Current().config().headless) {}

Resources::~Resources() = default;

Resources& Resources::Instance() {
    return Engine::Current().Single<Resources>();
}

// Built anew for each load, so it takes the screen height of that moment; sprites already cached
// are not read again when the height changes.
AssetReader Resources::Reader() {
    Engine& e = Engine::Current();
    return AssetReader(e.config().assetsDir, e.screenSize().y, e.config().deferPictures);
}

SpritePtr Resources::LoadSprite(const std::string& path) {
    return Cached(Instance().sprites_, path, [&] { return Reader().ReadSprite(path); });
}

SpritePtr Resources::LoadSpriteRef(const std::string& ref) {
    // "icons:star" loads the sheet "icons" and picks "star" from it.
    size_t colon = ref.find(':');
    if (colon == std::string::npos) return LoadSprite(ref);
    // Kept under the whole reference (paths have no colon), so a missing one is told once.
    return Cached(Instance().sprites_, ref,
                  [&] { return SheetSprite(LoadSheet(ref.substr(0, colon)), ref.substr(colon + 1)); });
}

SpriteSheet Resources::LoadSheet(const std::string& name) {
    Resources& self = Instance();
    return Cached(self.sheets_, name, [&] { return self.Share(name, Reader().ReadSheet(name)); });
}

SpriteSheet Resources::Share(const std::string& name, SpriteSheet sheet) {
    for (auto& [stem, sprite] : sheet) {
        auto [it, inserted] = sprites_.emplace(name + "/" + stem, sprite);
        // A sprite loaded earlier replaces the sheet's copy, so both routes give one object. A
        // remembered miss (a null entry) is filled with the sheet's sprite instead. Sprite "star"
        // of sheet "icons" is shared under "icons/star".
        if (!inserted && it->second)
            sprite = it->second;
        else
            it->second = sprite;
    }
    return sheet;
}

SpritePtr Resources::SheetSprite(const SpriteSheet& sheet, const std::string& name) {
    auto it = sheet.find(name);
    if (it != sheet.end()) return it->second;
    Log::Errorf("sprite \"{}\" is not in the sheet", name);
    return nullptr;
}

MaterialPtr Resources::LoadMaterial(const std::string& name) {
    return Cached(Instance().materials_, name, [&] { return Reader().ReadMaterial(name); });
}

MaterialPtr Resources::DefaultMaterial() {
    return Instance().default_;
}

JsonPtr Resources::LoadJson(const std::string& path) {
    return Cached(Instance().json_, path, [&] { return Reader().ReadJson(path); });
}

void Resources::SetBackgroundLoading(bool on) {
    // Affects later LoadAsync calls only; jobs already with the worker carry on.
    Instance().background_ = on;
}

bool Resources::IsCached(const ResourceRequest& r) const {
    switch (r.kind) {
        case AssetKind::Sprite:
            // Presence counts, not the value: a remembered miss is cached too and does not go to
            // the worker.
            return sprites_.count(r.path) > 0;
        case AssetKind::Sheet:
            return sheets_.count(r.path) > 0;
        case AssetKind::Material:
            return materials_.count(r.path) > 0;
        case AssetKind::Json:
            return json_.count(r.path) > 0;
    }
    return false;
}

ResourceRequestPtr Resources::LoadAsync(const std::string& path, AssetKind kind) {
    Resources& self = Instance();
    auto request = std::make_shared<ResourceRequest>();
    request->kind = kind;
    request->path = path;
    MainThreadQueue& mainThread = Engine::Current().mainThread();
    if (!self.background_ || self.IsCached(*request)) {
        // Even a cached asset completes through the queue, so the caller has time to set the
        // completed callback on the returned request.
        mainThread.Post([request] { Instance().Complete(*request); });
        return request;
    }
    // The reader and the queue are fetched here on the calling thread and captured. The queue is
    // held by reference, so it must outlive the worker's jobs.
    self.worker_.Post([request, reader = Reader(), &mainThread] {
        // The worker fills a separate request and only reads kind and path from the caller's, so
        // the caller may poll isDone without a lock. Kind and path must not be changed while the
        // load runs.
        auto loaded = std::make_shared<ResourceRequest>();
        loaded->kind = request->kind;
        loaded->path = request->path;
        Read(reader, *loaded);
        mainThread.Post([request, loaded] {
            // Store must come first: Complete then finds the asset in the cache instead of reading
            // the file again on the main thread.
            Instance().Store(*loaded);
            Instance().Complete(*request);
        });
    });
    return request;
}

void Resources::Store(const ResourceRequest& loaded) {
    const std::string& key = loaded.path;
    switch (loaded.kind) {
        case AssetKind::Sprite:
            // emplace leaves an existing entry alone, so objects already handed out stay the
            // shared ones.
            sprites_.emplace(key, loaded.sprite);
            break;
        case AssetKind::Sheet:
            // Checked first because Share also writes into the sprite cache, which is needless for
            // a sheet that is already there.
            if (!sheets_.count(key)) sheets_.emplace(key, Share(key, loaded.sheet));
            break;
        case AssetKind::Material:
            materials_.emplace(key, loaded.material);
            break;
        case AssetKind::Json:
            json_.emplace(key, loaded.json);
            break;
    }
}

void Resources::Complete(ResourceRequest& r) {
    switch (r.kind) {
        case AssetKind::Sprite:
            r.sprite = LoadSprite(r.path);
            break;
        case AssetKind::Sheet:
            r.sheet = LoadSheet(r.path);
            break;
        case AssetKind::Material:
            r.material = LoadMaterial(r.path);
            break;
        case AssetKind::Json:
            r.json = LoadJson(r.path);
            break;
    }
    r.progress = 1;
    r.isDone = true;
    // Called last, so the callback sees the result and isDone already set.
    if (r.completed) r.completed(r);
}

}  // namespace engine
