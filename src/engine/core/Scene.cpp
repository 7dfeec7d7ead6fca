/*
 * Queues scene changes and carries them out by tearing down the old node tree before building the
 * new one. LoadScene and LoadSceneAsync only record a request; ProcessPending later acts on it
 * through Switch, which LoadSceneNow reaches directly. Names are checked when requested, so Switch
 * relies on its callers for that.
 */
#include "engine/core/Scene.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

Scene::Scene(std::string name) : name_(std::move(name)), root_(std::make_unique<Node>(name_)) {
    root_->MarkAsLiveRoot();
}

SceneManager::~SceneManager() = default;

void SceneManager::Register(const std::string& name, Builder builder) {
    builders_[name] = std::move(builder);
}

void SceneManager::LoadScene(const std::string& name) {
    if (!IsRegistered(name)) {
        Log::Errorf("scene \"{}\" is not registered", name);
        return;
    }
    pending_ = name;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    if (!IsRegistered(name)) {
        Log::Errorf("scene \"{}\" is not registered", name);
        return op;
    }
    async_ = op;
    asyncName_ = name;
    asyncFrames_ = 0;
    return op;
}

void SceneManager::LoadSceneNow(const std::string& name) {
    if (!IsRegistered(name)) {
        Log::Errorf("scene \"{}\" is not registered", name);
        return;
    }
    Switch(name);
}

void SceneManager::ProcessPending() {
    if (async_) {
        // Ready after one frame of loading; held at 0.9 until activation is allowed.
        if (++asyncFrames_ >= 1) async_->progress = std::max(async_->progress, 0.9f);
        // The first call after a request gives 0.9 and the second is the earliest that can switch.
        // Until activation is allowed, a plain pending load can still go ahead below.
        if (async_->allowSceneActivation && asyncFrames_ >= 2) {
            auto op = std::move(async_);
            pending_.clear();
            Switch(asyncName_);
            op->progress = 1;
            op->isDone = true;
            return;
        }
    }
    if (!pending_.empty()) {
        // Emptied before Switch, so a LoadScene call made by the builder stays queued for the next
        // ProcessPending.
        std::string name = std::move(pending_);
        pending_.clear();
        Switch(name);
    }
}

void SceneManager::UnloadActive() {
    if (!active_) return;
    // Detached first, so active() is already null while the nodes are destroyed.
    std::unique_ptr<Node> root = std::move(active_->root_);
    active_.reset();
    Engine::Current().DestroyNow(std::move(root));
}

void SceneManager::Switch(const std::string& name) {
    UnloadActive();
    Log::Debugf("scene \"{}\" loading", name);
    active_ = std::make_unique<Scene>(name);
    builders_[name](*active_);
    if (onSceneLoaded) onSceneLoaded(*active_);
}

}  // namespace engine
