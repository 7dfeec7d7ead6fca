#include "engine/core/Engine.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_set>
#include "engine/core/Log.h"

namespace engine {

Engine* Engine::current_ = nullptr;

Engine::Engine(EngineConfig config)
    : config_(std::move(config)),
      clock_(config_.headless ? Clock::Mode::Frames : Clock::Mode::RealTime),
      survivors_(std::make_unique<Node>("DontDestroyOnLoad")),
      screenSize_(config_.screenSize) {
    if (current_) Log::Error("an engine context was started while another one runs; the new one takes over");
    current_ = this;
    survivors_->MarkAsLiveRoot();
}

Engine::~Engine() {
    destroyNodes_.clear();
    destroyComponents_.clear();
    scenes_.UnloadActive();
    DestroyNow(std::move(survivors_));
    while (!singletons_.empty()) singletons_.pop_back();
    singletonIndex_.clear();
    if (current_ == this) current_ = nullptr;
}

Engine& Engine::Current() {
    if (!current_) {
        Log::Error("no engine context is running");
        std::abort();
    }
    return *current_;
}

void Engine::DontDestroyOnLoad(Node* node) {
    if (!node || node->IsChildOf(survivors_.get())) return;
    if (node->parent() && node->parent()->parent()) {
        Log::Warningf("\"{}\" survives scene changes only as a root object; moving it to the root",
                      node->name());
    }
    node->SetParent(survivors_.get(), true);
}

void Engine::ForEachLiveComponent(const std::function<void(Component*)>& fn) {
    // One list per nesting depth, kept between frames: a hook may start a nested walk, and a
    // frame allocates nothing once the lists have grown.
    if (frameLists_.size() <= walkDepth_) frameLists_.emplace_back();
    std::vector<Component*>& list = frameLists_[walkDepth_];
    list.clear();
    auto collect = [&list](auto&& self, Node* n) -> void {
        if (!n->activeSelf() || n->isDestroying()) return;
        for (auto& c : n->components_) list.push_back(c.get());
        for (auto& ch : n->children_) self(self, ch.get());
    };
    collect(collect, survivors_.get());
    if (Scene* s = scenes_.active()) collect(collect, s->root());
    ++walkDepth_;
    // By index: a nested walk may grow frameLists_ and move the lists, never their contents.
    for (size_t i = 0, n = frameLists_[walkDepth_ - 1].size(); i < n; ++i) {
        Component* c = frameLists_[walkDepth_ - 1][i];
        if (c->started_ && c->isActiveAndEnabled()) fn(c);
    }
    --walkDepth_;
}

void Engine::RunStarts() {
    // In place, so a frame with components still waiting (inactive, disabled) allocates nothing.
    // Components queued by a Start come after `due` and wait for the next frame.
    const size_t due = pendingStarts_.size();
    for (size_t i = 0; i < due; ++i) {
        Component* c = pendingStarts_[i];
        if (!c) continue;
        if (c->destroying_ || c->started_) {
            pendingStarts_[i] = nullptr;
            continue;
        }
        if (!c->isActiveAndEnabled()) continue;
        c->started_ = true;
        pendingStarts_[i] = nullptr;
        c->Start();
    }
    std::erase(pendingStarts_, nullptr);
}

void Engine::Step() {
    time_.Advance();
    clock_.Tick(Time::kStep);
    if (onPollEvents) onPollEvents();
    input_.BeginFrame();
    mainThread_.RunPending();
    RunStarts();
    ForEachLiveComponent([](Component* c) { c->Update(); });
    routines_.ResumeFrame();
    ForEachLiveComponent([](Component* c) { c->LateUpdate(); });
    ProcessDestroys();
    scenes_.ProcessPending();
    if (onDraw) onDraw();
    routines_.ResumeEndOfFrame();
}

void Engine::NotifyApplicationPause(bool paused) {
    ForEachLiveComponent([paused](Component* c) { c->OnApplicationPause(paused); });
}

void Engine::NotifyApplicationFocus(bool focused) {
    ForEachLiveComponent([focused](Component* c) { c->OnApplicationFocus(focused); });
}

void Engine::QueueDestroy(Node* node) {
    auto mark = [this](auto&& self, Node* n) -> void {
        n->destroying_ = true;
        for (auto& c : n->components_) {
            c->destroying_ = true;
            routines_.StopAll(c.get());
        }
        for (auto& ch : n->children_) self(self, ch.get());
    };
    bool queuedAlready = node->destroying_;
    mark(mark, node);
    if (!queuedAlready) destroyNodes_.push_back(node);
}

void Engine::QueueDestroy(Component* component) {
    component->destroying_ = true;
    routines_.StopAll(component);
    destroyComponents_.push_back(component);
}

void Engine::ProcessDestroys() {
    while (!destroyNodes_.empty() || !destroyComponents_.empty()) {
        std::vector<Component*> comps;
        comps.swap(destroyComponents_);
        for (Component* c : comps) {
            Node* n = c->node_;
            if (!n || n->destroying_) continue;  // goes with its node
            if (c->onEnableCalled_) {
                c->onEnableCalled_ = false;
                c->OnDisable();
            }
            if (c->awoken_) c->OnDestroy();
            std::erase(pendingStarts_, c);
            std::erase_if(n->components_, [c](auto& p) { return p.get() == c; });
        }
        std::vector<Node*> nodes;
        nodes.swap(destroyNodes_);
        for (Node* n : nodes) {
            bool ancestorGoes = false;
            for (Node* p = n->parent(); p; p = p->parent())
                if (p->destroying_) ancestorGoes = true;
            if (ancestorGoes) continue;
            std::unique_ptr<Node> owned = n->Release();
            if (owned)
                DestroyNow(std::move(owned));
            else
                Log::Errorf("\"{}\" was destroyed but has no owner (a root)", n->name());
        }
    }
}

void Engine::DestroyNow(std::unique_ptr<Node> node) {
    if (!node) return;
    std::unordered_set<const void*> gone;
    auto teardown = [&](auto&& self, Node* n) -> void {
        gone.insert(n);
        n->destroying_ = true;
        n->activeInHierarchy_ = false;
        for (auto& c : n->components_) {
            gone.insert(c.get());
            c->destroying_ = true;
            routines_.StopAll(c.get());
            if (c->onEnableCalled_) {
                c->onEnableCalled_ = false;
                c->OnDisable();
            }
            if (c->awoken_) c->OnDestroy();
        }
        for (size_t i = 0; i < n->children_.size(); ++i) self(self, n->children_[i].get());
    };
    teardown(teardown, node.get());
    std::erase_if(pendingStarts_, [&](Component* c) { return gone.count(c) > 0; });
    std::erase_if(destroyComponents_, [&](Component* c) { return gone.count(c) > 0; });
    std::erase_if(destroyNodes_, [&](Node* n) { return gone.count(n) > 0; });
    node.reset();
}

}  // namespace engine
