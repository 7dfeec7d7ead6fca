#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>
#include "engine/core/Component.h"
#include "engine/math/Vec.h"

namespace engine {

class Node;
class ObjectPoolMember;

// Template instances taken and given back, so nothing is built or destroyed per use once warm.
// Idle instances wait, inactive, under a hidden holder node of the active scene; they go with
// that scene, and the pool forgets them as they go. Access: Engine::Current().Single<ObjectPool>().
class ObjectPool {
public:
    ObjectPool() = default;
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    // An idle instance of the template (or a new one), under parent (nullptr: the active
    // scene's root) at the world position with no rotation, then activated. nullptr when the
    // template cannot be built.
    Node* Spawn(std::string_view templatePath, Vec3 worldPosition, Node* parent = nullptr);
    // Deactivates the instance and parks it. A node the pool did not make is destroyed instead.
    void Despawn(Node* node);
    // Forgets every instance, idle or in use, and destroys them (at the end of the frame).
    void ReleaseAll();

    size_t idleCount(const std::string& templatePath) const;
    size_t activeCount(const std::string& templatePath) const;

private:
    friend class ObjectPoolMember;
    struct Bucket {
        std::vector<ObjectPoolMember*> all;
        std::vector<ObjectPoolMember*> idle;
    };
    ObjectPoolMember* TakeIdle(Bucket& bucket);
    ObjectPoolMember* Create(const std::string& templatePath, Node* parent);
    // Called as an instance goes, whoever destroyed it.
    void Forget(ObjectPoolMember* member);
    Node* Holder();

    // Found by any text, so a spawn by a literal path builds no string.
    struct PathHash {
        using is_transparent = void;
        size_t operator()(std::string_view path) const { return std::hash<std::string_view>{}(path); }
    };
    std::unordered_map<std::string, Bucket, PathHash, std::equal_to<>> buckets_;
    Node* holder_ = nullptr;
    HostToken holderLife_;  // expires when the holder's scene goes
    std::shared_ptr<const int> life_ = std::make_shared<const int>(0);
};

}  // namespace engine
