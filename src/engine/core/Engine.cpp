#include "engine/core/Engine.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_set>
#include "engine/core/Log.h"

namespace engine {

Engine* Engine::current_ = nullptr;

Engine::Engine(EngineConfig config)
    : config_(std::move(config)),
      clock_(config_.headless || config_.repeatable ? Clock::Mode::Frames : Clock::Mode::RealTime),
      survivors_(std::make_unique<Node>("DontDestroyOnLoad")),
      screenSize_(config_.screenSize) {
    if (current_) Log::Error("an engine context was started while another one runs; the new one takes over");
    current_ = this;
    survivors_->MarkAsLiveRoot();
    if (config_.clockStartUtc) clock_.SetUtc(*config_.clockStartUtc);
    clock_.SetTimeZoneOffset(config_.timeZoneOffset);
    mainThread_.SetHoldFrames(config_.repeatable);
}

Engine::~Engine() {
    destroyNodes_.clear();
    destroyComponents_.clear();
    scenes_.UnloadActive();
    // Singletons outlive the surviving nodes, so the OnDestroy hooks run here can still use them.
    DestroyNow(std::move(survivors_));
    while (!singletons_.empty()) singletons_.pop_back();
    singletonIndex_.clear();
    // A newer engine may have taken over current_; it must keep it.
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

bool Engine::Skips(const Component* c, Walk walk) {
    return (walk == Walk::Update && c->baseUpdate_) || (walk == Walk::LateUpdate && c->baseLateUpdate_);
}

void Engine::CollectLive(Node* node, Walk walk, std::vector<Component*>& out, std::vector<Component*>* late) {
    if (!node->activeSelf() || node->isDestroying()) return;
    for (auto& c : node->components_) {
        if (!Skips(c.get(), walk)) out.push_back(c.get());
        if (late && !Skips(c.get(), Walk::LateUpdate)) late->push_back(c.get());
    }
    for (auto& ch : node->children_) CollectLive(ch.get(), walk, out, late);
}

template <class Hook>
void Engine::ForEachLiveComponent(Walk walk, Hook hook) {
    // The lists are kept between frames: a frame allocates nothing once they have grown, and
    // one is collected again only after the tree changed. A hook may start a nested walk: one of
    // another kind uses its own list, one of the same kind reads this list while it is current,
    // else collects its own (this one is in use).
    LiveList& live = liveLists_[size_t(walk)];
    std::vector<Component*>* list = &live.items;
    if (live.collectedAt != treeVersion_) {
        if (live.walking) {
            if (nestedLists_.size() <= walkDepth_) nestedLists_.resize(walkDepth_ + 1);
            list = &nestedLists_[walkDepth_];
        }
        // The frame's Update walk collects for its LateUpdate walk too: one pass over the tree
        // while nothing changes in between.
        LiveList& late = liveLists_[size_t(Walk::LateUpdate)];
        const bool both = walk == Walk::Update && !live.walking && !late.walking;
        list->clear();
        if (both) late.items.clear();
        for (Node* root : {survivors_.get(), scenes_.active() ? scenes_.active()->root() : nullptr})
            if (root) CollectLive(root, walk, *list, both ? &late.items : nullptr);
        if (!live.walking) live.collectedAt = treeVersion_;
        if (both) late.collectedAt = treeVersion_;
    }
    // A nested walk may grow nestedLists_ and move the lists, never their contents.
    Component* const* items = list->data();
    const size_t count = list->size();
    const uint64_t collected = treeVersion_;
    const bool outermost = !live.walking;
    live.walking = true;
    ++walkDepth_;
    bool skipping = false;
    for (size_t i = 0; i < count; ++i) {
        Component* c = items[i];
        if (!c->started_ || !c->enabled_ || c->destroying_) continue;
        // Every node collected was active; one may have gone inactive since, if the tree changed.
        if (treeVersion_ != collected && !c->node_->activeInHierarchy()) continue;
        hook(c);
        skipping = skipping || Skips(c, walk);
    }
    --walkDepth_;
    if (!outermost) return;
    live.walking = false;
    // Those that turned out to keep the base hook leave the list while the tree stays as it is.
    if (skipping && list == &live.items && live.collectedAt == treeVersion_)
        std::erase_if(live.items, [walk](const Component* c) { return Skips(c, walk); });
}

template <class Pred>
void Engine::DropPendingStarts(Pred gone) {
    // Compacts in place and recounts the waiting prefix. With five pending, the first three
    // waiting, dropping entries 1 and 4 leaves three pending, the first two waiting.
    size_t kept = 0, keptWaiting = 0;
    for (size_t i = 0; i < pendingStarts_.size(); ++i) {
        Component* c = pendingStarts_[i];
        if (gone(c)) continue;
        if (i < waitingStarts_) ++keptWaiting;
        pendingStarts_[kept++] = c;
    }
    pendingStarts_.resize(kept);
    waitingStarts_ = keptWaiting;
}

bool Engine::startsDue() const {
    return std::any_of(pendingStarts_.begin(), pendingStarts_.end(), [](Component* c) {
        return c && !c->destroying_ && !c->started_ && c->isActiveAndEnabled();
    });
}

void Engine::RunStarts() {
    // In place, so a frame with components still waiting (inactive, disabled) allocates nothing.
    // Those found waiting before are skipped until something wakes them. Components queued by a
    // Start come after `due` and wait for the next frame.
    const size_t due = pendingStarts_.size();
    // Say three were waiting and two came since: with no wake the loop looks just at entries 3 and
    // 4. If one of them starts, waitingStarts_ becomes 5 - 1 = 4.
    const size_t from = waitingSince_ == startWakes_ ? waitingStarts_ : 0;
    const uint64_t wakes = startWakes_;
    size_t done = 0;
    for (size_t i = from; i < due; ++i) {
        Component* c = pendingStarts_[i];
        const bool pending = c && !c->destroying_ && !c->started_;
        if (pending && !c->isActiveAndEnabled()) continue;
        pendingStarts_[i] = nullptr;
        ++done;
        if (!pending) continue;
        // Set before the call, so that toggling the component or its node inside Start doesn't
        // count as a wake.
        c->started_ = true;
        c->Start();
    }
    if (done > 0) {
        auto first = pendingStarts_.begin() + std::ptrdiff_t(from);
        pendingStarts_.erase(std::remove(first, pendingStarts_.end(), nullptr), pendingStarts_.end());
    }
    // A Start that woke others leaves them all to be looked at again next frame.
    waitingStarts_ = due - done;
    waitingSince_ = wakes;
}

void Engine::Step() {
    time_.Advance();
    clock_.Tick(Time::kStep);
    mainThread_.SetFrame(time_.frameCount);
    stepping_ = true;
    if (onPollEvents) onPollEvents();
    std::vector<std::function<void()>> inputs;
    inputs.swap(frameInputs_);
    for (auto& input : inputs) input();
    input_.BeginFrame();
    mainThread_.RunPending();
    RunStarts();
    ForEachLiveComponent(Walk::Update, [](Component* c) { c->Update(); });
    routines_.ResumeFrame();
    ForEachLiveComponent(Walk::LateUpdate, [](Component* c) { c->LateUpdate(); });
    ProcessDestroys();
    scenes_.ProcessPending();
    for (auto& [owner, hook] : frameEndHooks_) hook();
    if (onDraw) onDraw();
    routines_.ResumeEndOfFrame();
    // What this frame handed out is answered before the next one: the answers then land in the
    // frames they are due in however fast the threads are.
    mainThread_.AwaitAnswers();
    stepping_ = false;
}

void Engine::SetFrameEndHook(const void* owner, std::function<void()> hook) {
    std::erase_if(frameEndHooks_, [owner](const auto& h) { return h.first == owner; });
    if (hook) frameEndHooks_.emplace_back(owner, std::move(hook));
}

void Engine::NotifyApplicationPause(bool paused) {
    if (onApplicationNotice) onApplicationNotice("pause", paused);
    ForEachLiveComponent(Walk::Any, [paused](Component* c) { c->OnApplicationPause(paused); });
}

void Engine::NotifyApplicationFocus(bool focused) {
    if (onApplicationNotice) onApplicationNotice("focus", focused);
    ForEachLiveComponent(Walk::Any, [focused](Component* c) { c->OnApplicationFocus(focused); });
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
    // Read before mark sets it: a node inside a subtree already queued must not be queued again,
    // as it is freed with that subtree.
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
        // Hooks may destroy more objects; those land in the emptied queue and the outer loop takes
        // them up in the same call.
        std::vector<Component*> comps;
        comps.swap(destroyComponents_);
        for (Component* c : comps) {
            Node* n = c->node_;
            if (!n || n->destroying_) continue;  // goes with its node
            if (c->onEnableCalled_) {
                // Cleared first, so that deactivating the node from inside the hook can't deliver
                // OnDisable twice.
                c->onEnableCalled_ = false;
                c->OnDisable();
            }
            if (c->awoken_) c->OnDestroy();
            DropPendingStarts([c](Component* p) { return p == c; });
            TreeChanged();
            std::erase_if(n->components_, [c](auto& p) { return p.get() == c; });
        }
        std::vector<Node*> nodes;
        nodes.swap(destroyNodes_);
        for (Node* n : nodes) {
            bool ancestorGoes = false;
            for (Node* p = n->parent(); p; p = p->parent())
                if (p->destroying_) ancestorGoes = true;
            // A child destroyed before its parent is queued separately; the parent's teardown
            // frees it, so it is skipped here. In the opposite order the mark keeps the child out
            // of the queue.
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
    // Hooks run for the whole subtree while all of it is still allocated. The queues are then
    // purged of the addresses in `gone`, and the memory is freed after that.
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
    TreeChanged();
    DropPendingStarts([&](Component* c) { return gone.count(c) > 0; });
    std::erase_if(destroyComponents_, [&](Component* c) { return gone.count(c) > 0; });
    std::erase_if(destroyNodes_, [&](Node* n) { return gone.count(n) > 0; });
    node.reset();
}

}  // namespace engine
