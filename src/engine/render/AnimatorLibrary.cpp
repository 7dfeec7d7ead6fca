/*
 * Loads animation JSON on first request and hands out the same parsed object afterwards. Clip and
 * Controller differ only in the map and the parser they pass to Cached. Both maps belong to the
 * current engine's library, so an engine must be current when either is called.
 */
#include "engine/render/AnimatorLibrary.h"

#include <nlohmann/json.hpp>
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/AnimatorController.h"

namespace engine {
namespace {
// Cached per path; a failure is remembered too, so a missing file is logged once.
template <class T, class ParseFn>
std::shared_ptr<const T> Cached(std::unordered_map<std::string, std::shared_ptr<const T>>& cache,
                                const std::string& path, ParseFn parse) {
    // Normalizing first makes "anim/ui/Shake.json" and "ui/Shake" share one entry.
    std::string name = AnimatorLibrary::Normalize(path);
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    auto desc = Resources::LoadJson("anim/" + name);
    std::shared_ptr<const T> parsed = desc ? parse(*desc, name) : nullptr;
    // A stored nullptr counts as a hit above, so a file that appears later is not picked up by
    // this cache.
    cache.emplace(name, parsed);
    return parsed;
}
}  // namespace

AnimatorLibrary& AnimatorLibrary::Current() {
    return Engine::Current().Single<AnimatorLibrary>();
}

std::string AnimatorLibrary::Normalize(const std::string& path) {
    std::string name = path;
    if (name.starts_with("anim/")) name.erase(0, 5);
    if (name.ends_with(".json")) name.erase(name.size() - 5);
    return name;
}

std::shared_ptr<const AnimationClip> AnimatorLibrary::Clip(const std::string& path) {
    return Cached(Current().clips_, path, &AnimationClip::Parse);
}

std::shared_ptr<const AnimatorController> AnimatorLibrary::Controller(const std::string& path) {
    return Cached(Current().controllers_, path, &AnimatorController::Parse);
}

}  // namespace engine
