#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include "engine/core/Node.h"

namespace engine {

// A loaded scene: its name and the root its objects live under.
class Scene {
public:
    explicit Scene(std::string name);
    const std::string& name() const { return name_; }
    Node* root() { return root_.get(); }

private:
    friend class SceneManager;
    std::string name_;
    std::unique_ptr<Node> root_;
};

// Progress of an asynchronous scene load. progress reaches 0.9 once the scene is ready; it is
// activated (progress 1, isDone) at the end of a frame in which allowSceneActivation holds.
struct AsyncOperation {
    float progress = 0;
    bool isDone = false;
    bool allowSceneActivation = true;
};

// Named scenes built by registered builders. Loading one destroys the old scene, except the
// nodes that survive scene changes.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;
    ~SceneManager();

    void Register(const std::string& name, Builder builder);
    bool IsRegistered(const std::string& name) const { return builders_.count(name) > 0; }
    // Switches at the end of the current frame.
    void LoadScene(const std::string& name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    // Switches now; for start-up and tests, never from inside a frame.
    void LoadSceneNow(const std::string& name);

    Scene* active() const { return active_.get(); }
    // A switch or an asynchronous load is under way.
    bool busy() const { return !pending_.empty() || async_ != nullptr; }
    std::string activeName() const { return active_ ? active_->name() : std::string(); }
    // Called after a scene has been built (its objects awake).
    std::function<void(Scene&)> onSceneLoaded;

    // The end-of-frame step: advances asynchronous loads and performs a pending switch.
    void ProcessPending();
    // Destroys the active scene; the context calls this when it ends.
    void UnloadActive();

private:
    void Switch(const std::string& name);

    std::map<std::string, Builder> builders_;
    std::unique_ptr<Scene> active_;
    std::string pending_;
    std::string asyncName_;
    std::shared_ptr<AsyncOperation> async_;
    int asyncFrames_ = 0;
};

}  // namespace engine
