#pragma once
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"

namespace engine {

using JsonPtr = std::shared_ptr<const nlohmann::json>;

enum class AssetKind { Sprite, Sheet, Material, Json };

// An asynchronous load (Resources::LoadAsync). It completes on the main thread in a later frame:
// isDone turns true, progress reaches 1 and the result of its kind is set (empty when missing).
struct ResourceRequest {
    AssetKind kind = AssetKind::Json;
    std::string path;
    bool isDone = false;
    float progress = 0;

    SpritePtr sprite;
    SpriteSheet sheet;
    MaterialPtr material;
    JsonPtr json;

    // Runs once on the main thread when the request completes.
    std::function<void(ResourceRequest&)> completed;
};

using ResourceRequestPtr = std::shared_ptr<ResourceRequest>;

}  // namespace engine
