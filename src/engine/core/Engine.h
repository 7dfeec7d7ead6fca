#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <typeindex>
#include <unordered_map>
#include <vector>
#include "engine/core/Clock.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/routine/RoutineScheduler.h"

// The build writes the sounds it synthesises here (too large to keep in the repository).
#ifndef BRICKMOOR_GENERATED_ASSETS_DIR
#define BRICKMOOR_GENERATED_ASSETS_DIR ""
#endif

namespace engine {

struct EngineConfig {
    std::filesystem::path dataDir;    // player data
    std::filesystem::path assetsDir;  // templates, art, fonts, sounds
    // Sounds made at build time; searched after assetsDir.
    std::filesystem::path generatedAssetsDir = BRICKMOOR_GENERATED_ASSETS_DIR;
    std::filesystem::path settingsFile;
    bool headless = true;
    // Pictures rasterised when first drawn instead of when loaded: a run that seldom draws, and a
    // window that would otherwise rasterise every popup's pictures before the first one shows.
    bool deferPictures = true;
    uint64_t seed = 0;  // 0: seeded from the clock
    // Every frame waits for the work it handed to other threads (MainThreadQueue), and the device
    // clock moves with the frames: a run is then a function of its inputs alone (headless runs,
    // recordings). Headless, the clock moves with the frames either way.
    bool repeatable = false;
    // Where the device clock starts (epoch seconds) and its zone (seconds east of UTC); empty: the
    // real time and the system's zone.
    std::optional<double> clockStartUtc;
    std::optional<int> timeZoneOffset;
    Vec2 screenSize{540, 960};
};

// One process-like context: time, clock, input, scenes, routines, the main-thread queue and the
// process-wide singletons. Ending it destroys the scene, the survivors and the singletons (in
// reverse order of creation), as a relaunch of the game would.
class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static Engine* TryCurrent() { return current_; }

    const EngineConfig& config() const { return config_; }
    Time& time() { return time_; }
    Clock& clock() { return clock_; }
    Input& input() { return input_; }
    MainThreadQueue& mainThread() { return mainThread_; }
    RoutineScheduler& routines() { return routines_; }
    SceneManager& scenes() { return scenes_; }
    Vec2 screenSize() const { return screenSize_; }
    void setScreenSize(Vec2 s) { screenSize_ = s; }
    // A strip of its own below the 9:16 picture (a banner ad), as a share of the picture's height;
    // 0 for none. The backends lay the picture out above it and show below the picture's bottom
    // edge whatever is drawn there; screenSize stays the picture's own size.
    float stripBelow() const { return stripBelow_; }
    void setStripBelow(float shareOfHeight) { stripBelow_ = shareOfHeight > 0 ? shareOfHeight : 0; }

    // One frame: events, main-thread tasks, Starts, Update, routines, LateUpdate, destroys and
    // scene switches, drawing, end-of-frame waits.
    void Step();
    // Set by the backend.
    std::function<void()> onPollEvents;
    std::function<void()> onDraw;
    // Runs in the next frame where the backend's events are taken (a script's keys and window
    // notices land where a window's would).
    void QueueFrameInput(std::function<void()> input) { frameInputs_.push_back(std::move(input)); }
    // Within Step: what arrives now takes effect in this frame; between frames, in the next.
    bool stepping() const { return stepping_; }
    // Hears the application's focus ("focus") and pause ("pause") notices: a session recorder.
    std::function<void(const char* what, bool on)> onApplicationNotice;
    // Called every frame once its logic and scene switches are done, before it is drawn: what the
    // frame changed is final there (the preference store writes it then). One hook per owner; an
    // empty function removes it. Hooks must not add or remove hooks.
    void SetFrameEndHook(const void* owner, std::function<void()> hook);

    // Nodes that survive scene changes live under this root.
    Node* survivorsRoot() { return survivors_.get(); }
    void DontDestroyOnLoad(Node* node);

    void NotifyApplicationPause(bool paused);
    void NotifyApplicationFocus(bool focused);

    // A process-wide singleton, created on first use and destroyed when the context ends.
    template <class T>
    T& Single() {
        auto it = singletonIndex_.find(typeid(T));
        if (it != singletonIndex_.end()) return *static_cast<T*>(singletons_[it->second]->get());
        auto holder = std::make_unique<Holder<T>>();
        T* raw = holder->value.get();
        singletonIndex_[typeid(T)] = singletons_.size();
        singletons_.push_back(std::move(holder));
        return *raw;
    }
    template <class T>
    T* TrySingle() {
        auto it = singletonIndex_.find(typeid(T));
        return it == singletonIndex_.end() ? nullptr : static_cast<T*>(singletons_[it->second]->get());
    }

    // Used by Node and Component.
    void QueueDestroy(Node* node);
    void QueueDestroy(Component* component);
    void QueueStart(Component* component) { pendingStarts_.push_back(component); }
    // A component of the live tree waits for its Start in the next frame (a scene just switched
    // has not begun yet).
    bool startsDue() const;
    // Every change that can alter whom a frame calls, or in which order: a node added, moved,
    // reordered, (de)activated or going, a component added or removed, a scene switch.
    void TreeChanged() { ++treeVersion_; }
    // Bumped by every TreeChanged: caches of the tree's shape keep the version they were built at.
    uint64_t treeVersion() const { return treeVersion_; }
    // A component waiting for its Start may be ready now: its node became active in the
    // hierarchy, or it was enabled.
    void WakeStarts() { ++startWakes_; }
    // Runs the end-of-frame destroys now (scene teardown, tests).
    void ProcessDestroys();
    // Tears down a detached or live subtree at once: OnDisable/OnDestroy, routines stopped.
    void DestroyNow(std::unique_ptr<Node> node);

private:
    struct HolderBase {
        virtual ~HolderBase() = default;
        virtual void* get() = 0;
    };
    template <class T>
    struct Holder : HolderBase {
        std::unique_ptr<T> value = std::make_unique<T>();
        void* get() override { return value.get(); }
    };
    void RunStarts();
    // Removes the components that `gone` picks from the waiting Starts, in order.
    template <class Pred>
    void DropPendingStarts(Pred gone);
    // What a walk of the live components calls: Update or LateUpdate (components that keep the
    // base hook are left out once they have been called), or any other hook (every component).
    enum class Walk { Update, LateUpdate, Any };
    // The live components in tree order for one kind of walk, as of collectedAt.
    struct LiveList {
        std::vector<Component*> items;
        uint64_t collectedAt = 0;
        bool walking = false;
    };
    // Calls hook(c) for every started, enabled component of the live tree in tree order.
    template <class Hook>
    void ForEachLiveComponent(Walk walk, Hook hook);
    static bool Skips(const Component* c, Walk walk);
    // The live components of node's subtree for walk into out, and for LateUpdate into late if given.
    static void CollectLive(Node* node, Walk walk, std::vector<Component*>& out,
                            std::vector<Component*>* late = nullptr);

    static Engine* current_;
    EngineConfig config_;
    Time time_;
    Clock clock_;
    Input input_;
    MainThreadQueue mainThread_;
    RoutineScheduler routines_{time_};
    std::unique_ptr<Node> survivors_;
    SceneManager scenes_;
    Vec2 screenSize_;
    float stripBelow_ = 0;
    std::vector<std::function<void()>> frameInputs_;
    bool stepping_ = false;
    std::vector<Component*> pendingStarts_;
    std::vector<std::pair<const void*, std::function<void()>>> frameEndHooks_;
    // The first waitingStarts_ of pendingStarts_ were not ready when last looked at, and have not
    // been woken since (startWakes_ still equal to waitingSince_).
    size_t waitingStarts_ = 0;
    uint64_t startWakes_ = 0;
    uint64_t waitingSince_ = 0;
    std::vector<Node*> destroyNodes_;
    std::vector<Component*> destroyComponents_;
    // One list per kind of walk, collected again only after the tree changed; a walk nested in
    // one of its own kind while the tree has changed collects into nestedLists_ at its depth.
    std::array<LiveList, 3> liveLists_;
    std::vector<std::vector<Component*>> nestedLists_;
    size_t walkDepth_ = 0;
    uint64_t treeVersion_ = 1;
    std::unordered_map<std::type_index, size_t> singletonIndex_;
    std::vector<std::unique_ptr<HolderBase>> singletons_;
};

}  // namespace engine
