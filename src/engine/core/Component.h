#pragma once
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include "engine/routine/Routine.h"

namespace engine {

class Node;

// A host's life as seen from another thread or a late callback: expired once the host is gone.
using HostToken = std::weak_ptr<const void>;

// Behaviour attached to a node. The engine calls the hooks: Awake when the node first becomes
// active in a live scene, OnEnable/OnDisable, Start before the first Update, Update and
// LateUpdate once a frame, OnDestroy when it goes (at the end of the frame it was destroyed in).
class Component {
public:
    virtual ~Component();
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base hooks do nothing; they note that they were called, so that the frame's walks leave
    // a component without hooks of its own out (most components have none).
    virtual void Update() { baseUpdate_ = true; }
    virtual void LateUpdate() { baseLateUpdate_ = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}

    // Settings from a template ("components": [{ "type": ..., <settings> }]).
    virtual void Configure(const nlohmann::json& /*settings*/) {}

    Node* node() const { return node_; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled, on a node active in a live scene, and not being destroyed.
    bool isActiveAndEnabled() const;
    bool isDestroying() const { return destroying_; }

    // Routines hosted here end when this component goes (and when its node is deactivated).
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    HostToken hostToken() const { return life_; }

private:
    friend class Node;
    friend class Engine;
    Node* node_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool onEnableCalled_ = false;
    bool destroying_ = false;
    bool baseUpdate_ = false;
    bool baseLateUpdate_ = false;
    std::shared_ptr<const int> life_ = std::make_shared<const int>(0);
};

}  // namespace engine
