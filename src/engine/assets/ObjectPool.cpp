/*
 * Reuses template instances by switching them between an active place in the scene and an inactive
 * one under a holder node. Each template path has a bucket that lists its instances, and the idle
 * list is a subset of the full one. Spawn takes from the idle list or builds, Despawn puts back,
 * and Forget removes an instance from both lists as it is destroyed. The member component on each
 * node ties it to its pool and path.
 */
#include "engine/assets/ObjectPool.h"

#include <algorithm>
#include "engine/assets/ObjectPoolMember.h"
#include "engine/assets/Templates.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace engine {

Node* ObjectPool::Spawn(std::string_view templatePath, Vec3 worldPosition, Node* parent) {
    if (!parent) {
        Scene* scene = Engine::Current().scenes().active();
        if (!scene) {
            Log::Errorf("pool: \"{}\" not spawned, no scene is loaded", templatePath);
            return nullptr;
        }
        parent = scene->root();
    }
    auto bucket = buckets_.find(templatePath);
    if (bucket == buckets_.end()) bucket = buckets_.emplace(std::string(templatePath), Bucket{}).first;
    ObjectPoolMember* member = TakeIdle(bucket->second);
    if (member)
        member->node()->SetParent(parent, false);
    else
        member = Create(bucket->first, parent);
    if (!member) return nullptr;
    // Cleared before activation, so a Despawn from an OnEnable hook is not refused as parked
    // already.
    member->idle_ = false;
    // Placed while inactive, so OnEnable already sees the new place.
    Node* node = member->node();
    node->setPosition(worldPosition);
    node->setRotation(0);
    node->SetActive(true);
    return node;
}

ObjectPoolMember* ObjectPool::TakeIdle(Bucket& bucket) {
    // The newest first; one destroyed while parked is skipped (it leaves the lists as it goes).
    for (auto it = bucket.idle.rbegin(); it != bucket.idle.rend(); ++it) {
        ObjectPoolMember* member = *it;
        if (member->node()->isDestroying()) continue;
        // The base of a reverse iterator lies one past its element, so it is advanced once first:
        // for the newest entry this gives end minus one.
        bucket.idle.erase(std::next(it).base());
        return member;
    }
    return nullptr;
}

ObjectPoolMember* ObjectPool::Create(const std::string& templatePath, Node* parent) {
    std::unique_ptr<Node> built = Templates::Build(templatePath);
    if (!built) return nullptr;
    // Inactive before it joins the parent, so it is not switched on until Spawn has placed it.
    built->SetActive(false);
    auto* member = built->AddComponent<ObjectPoolMember>(this, life_, templatePath);
    parent->AddChild(std::move(built));
    buckets_[templatePath].all.push_back(member);
    return member;
}

void ObjectPool::Despawn(Node* node) {
    if (!node) return;
    auto* member = node->GetComponent<ObjectPoolMember>();
    // This also catches instances let go by ReleaseAll, whose pool pointer is null.
    if (!member || member->pool_ != this) {
        Log::Warningf("pool: \"{}\" was not spawned by the pool; destroyed instead", node->name());
        Destroy(node);
        return;
    }
    if (node->isDestroying()) return;
    if (member->idle_) {
        Log::Warningf("pool: \"{}\" is parked already", node->name());
        return;
    }
    // Fetched before anything changes, so without a scene the node is not left half parked.
    Node* holder = Holder();
    if (!holder) {
        Log::Errorf("pool: \"{}\" cannot be parked, no scene is loaded; destroyed instead", node->name());
        Destroy(node);
        return;
    }
    // Idle before the OnDisable hooks run, so a hook that despawns again changes nothing.
    member->idle_ = true;
    node->SetActive(false);
    node->SetParent(holder, false);
    buckets_[member->templatePath_].idle.push_back(member);
}

void ObjectPool::ReleaseAll() {
    // The lists are moved out first, so a Forget arriving during the loop finds no bucket and
    // cannot alter the vector being walked.
    auto buckets = std::move(buckets_);
    buckets_.clear();
    for (auto& [path, bucket] : buckets)
        for (ObjectPoolMember* member : bucket.all) {
            member->pool_ = nullptr;
            Destroy(member->node());
        }
}

// Looks the bucket up without creating one; erasing a member that is not in a list does nothing.
void ObjectPool::Forget(ObjectPoolMember* member) {
    auto it = buckets_.find(member->templatePath_);
    if (it == buckets_.end()) return;
    std::erase(it->second.all, member);
    std::erase(it->second.idle, member);
}

Node* ObjectPool::Holder() {
    // The pointer dangles once its scene has gone, so the token is checked before the holder is
    // used again; otherwise a new one is made in the active scene.
    if (holder_ && !holderLife_.expired()) return holder_;
    Scene* scene = Engine::Current().scenes().active();
    if (!scene) return nullptr;
    holder_ = scene->root()->CreateChild("ObjectPool");
    holder_->SetActive(false);
    // A bare component: its token expires when the scene takes the holder away.
    holderLife_ = holder_->AddComponent<Component>()->hostToken();
    return holder_;
}

size_t ObjectPool::idleCount(const std::string& templatePath) const {
    auto it = buckets_.find(templatePath);
    return it == buckets_.end() ? 0 : it->second.idle.size();
}

// The full list counts idle instances too, so 5 made and 2 idle means 3 in use; an unknown path
// gives 0.
size_t ObjectPool::activeCount(const std::string& templatePath) const {
    auto it = buckets_.find(templatePath);
    return it == buckets_.end() ? 0 : it->second.all.size() - it->second.idle.size();
}

}  // namespace engine
