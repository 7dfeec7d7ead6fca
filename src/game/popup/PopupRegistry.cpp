/*
 * Holds the process-wide table from scene and key to popup factory; Register fills it and Find
 * reads it.
 */
#include "game/popup/PopupRegistry.h"

#include <map>
#include <utility>
#include "engine/core/Log.h"

namespace Vexbrook {
namespace {
// The table is built on first use, so popups registering from static initialisers find it ready in
// whatever order they run.
std::map<std::pair<PopupScene, PopupKey>, PopupRegistry::Factory>& Table() {
    static std::map<std::pair<PopupScene, PopupKey>, PopupRegistry::Factory> table;
    return table;
}
}  // namespace

bool PopupRegistry::Register(PopupScene scene, PopupKey key, Factory factory) {
    auto [it, added] = Table().emplace(std::pair{scene, key}, std::move(factory));
    // emplace leaves an existing entry untouched.
    if (!added) engine::Log::Errorf("popup {} is registered twice; the first class stays", PopupKeyName(key));
    return added;
}

const PopupRegistry::Factory* PopupRegistry::Find(PopupScene scene, PopupKey key) {
    auto it = Table().find({scene, key});
    return it == Table().end() ? nullptr : &it->second;
}

}  // namespace Vexbrook
