/*
 * Keeps a tree of owned nodes and works out which of them are active and where they stand in the
 * world. AddChild, SetParent and SetActive share one pattern: note the old active state, change
 * the links or the flag, then let PropagateActivation compare old with new and call the component
 * hooks down the subtree. World transforms are not stored but computed from the parent links on
 * each call, so a world setter needs the final parent in place first. Destroying a node or
 * component is only queued with the current engine.
 */
#include "engine/core/Node.h"

#include <algorithm>
#include <vector>
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
void TreeChanged() {
    if (Engine* e = Engine::TryCurrent()) e->TreeChanged();
}
}  // namespace

Node::Node(std::string name) : name_(std::move(name)) {}

Node::~Node() {
    // Children first, then own components; hooks were called by the engine before.
    children_.clear();
    // Left to themselves, members are destroyed in reverse order of declaration, which would take
    // components_ before children_.
    components_.clear();
}

Node* Node::root() {
    Node* n = this;
    while (n->parent_) n = n->parent_;
    return n;
}

// Only the topmost node decides, so an inactive node in a scene is live too.
bool Node::isLive() const {
    const Node* n = this;
    while (n->parent_) n = n->parent_;
    return n->liveRoot_;
}

// Unlike activeInHierarchy, this does not ask for a live root, so a detached tree of active nodes
// passes.
bool Node::activeInHierarchyOrDetached() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->active_) return false;
    return true;
}

bool Node::IsChildOf(const Node* ancestor) const {
    for (const Node* n = this; n; n = n->parent_)
        if (n == ancestor) return true;
    return false;
}

Node* Node::AddChild(std::unique_ptr<Node> child, int index) {
    Node* raw = child.get();
    bool wasActive = raw->activeInHierarchy();
    raw->parent_ = this;
    // With three children, index 3 inserts at the end, while 4 or -1 falls back to appending.
    if (index < 0 || index > int(children_.size()))
        children_.push_back(std::move(child));
    else
        children_.insert(children_.begin() + index, std::move(child));
    TreeChanged();
    raw->PropagateActivation(wasActive);
    return raw;
}

Node* Node::CreateChild(std::string name) {
    return AddChild(std::make_unique<Node>(std::move(name)));
}

// Returns null for a node without a parent, as no list here owns it. The stored active state is
// left as it was; the caller must propagate it after linking the node elsewhere.
std::unique_ptr<Node> Node::Release() {
    if (!parent_) return nullptr;
    auto& sib = parent_->children_;
    auto it = std::find_if(sib.begin(), sib.end(), [this](auto& c) { return c.get() == this; });
    // Ownership is taken out before the erase, which would otherwise destroy this very node.
    std::unique_ptr<Node> self = std::move(*it);
    sib.erase(it);
    parent_ = nullptr;
    TreeChanged();
    return self;
}

void Node::SetParent(Node* newParent, bool worldPositionStays) {
    if (!newParent) {
        Node* r = root();
        newParent = r == this ? nullptr : r;
        if (!newParent) return;
    }
    if (newParent == parent_) return;
    // IsChildOf counts the node itself, so this refuses both a cycle and a node as its own parent.
    if (newParent->IsChildOf(this)) {
        Log::Errorf("cannot move \"{}\" under its own descendant \"{}\"", name_, newParent->name_);
        return;
    }
    // World values must be read while the old parents are still linked.
    Vec3 worldPos = position();
    float worldRot = rotation();
    Vec3 worldScale = lossyScale();
    bool wasActive = activeInHierarchy();
    std::unique_ptr<Node> self = parent_ ? Release() : nullptr;
    if (!self) {
        Log::Errorf("\"{}\" has no owner to move from", name_);
        return;
    }
    parent_ = newParent;
    newParent->children_.push_back(std::move(self));
    if (worldPositionStays) {
        // These setters work back from the new parent's transform, so parent_ has to be set by
        // now. For scale, a world value of 2 under a parent of 4 gives 0.5 locally; a parent axis
        // of 0 gives 0 instead of a division by zero.
        setPosition(worldPos);
        setRotation(worldRot);
        Vec3 ps = newParent->lossyScale();
        scale_ = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                  ps.z != 0 ? worldScale.z / ps.z : 0};
    }
    // Hooks come last, so they see the finished transform. A move between two active parents calls
    // none.
    PropagateActivation(wasActive);
}

int Node::siblingIndex() const {
    if (!parent_) return 0;
    auto& sib = parent_->children_;
    for (size_t i = 0; i < sib.size(); ++i)
        if (sib[i].get() == this) return int(i);
    return 0;
}

void Node::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    int from = siblingIndex();
    // The index counts positions after the node is taken out: moving A to 2 in A, B, C, D gives B,
    // C, A, D.
    index = std::clamp(index, 0, int(sib.size()) - 1);
    auto self = std::move(sib[size_t(from)]);
    sib.erase(sib.begin() + from);
    sib.insert(sib.begin() + index, std::move(self));
    TreeChanged();
}

void Node::SetAsLastSibling() {
    SetSiblingIndex(parent_ ? int(parent_->children_.size()) - 1 : 0);
}
void Node::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

// An empty path gives the node itself. Each part takes the first child of that name and the search
// never goes back: if two children are named "a" and only the second holds "b", "a/b" finds
// nothing.
Node* Node::Find(std::string_view path) const {
    const Node* n = this;
    while (!path.empty() && n) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Node* next = nullptr;
        for (auto& c : n->children_)
            if (c->name_ == part) {
                next = c.get();
                break;
            }
        n = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Node*>(n);
}

void Node::SetActive(bool active) {
    if (active == active_) return;
    bool wasActive = activeInHierarchy();
    active_ = active;
    TreeChanged();
    PropagateActivation(wasActive);
}

void Node::PropagateActivation(bool wasActive) {
    // The parent's stored state is used, so it must be current before its children are visited;
    // the walk therefore goes from the top down.
    bool nowActive = active_ && (parent_ ? parent_->activeInHierarchy_ : liveRoot_);
    activeInHierarchy_ = nowActive;
    // Without a change here nothing below changes either, as when a node is switched under an
    // inactive parent.
    if (wasActive == nowActive) return;
    Engine* engine = Engine::TryCurrent();
    if (nowActive) {
        // Awake and OnEnable, parent before children, in component order.
        for (size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i].get();
            if (c->destroying_) continue;
            if (c->awoken_ && !c->started_ && engine) engine->WakeStarts();
            if (!c->awoken_) {
                // Set before the call, so that an activation change made inside Awake cannot run
                // it a second time.
                c->awoken_ = true;
                c->Awake();
                if (engine) engine->QueueStart(c);
            }
            // Checked afresh because Awake may have disabled or destroyed the component or
            // switched off the node. onEnableCalled_ pairs each OnEnable with one OnDisable.
            if (c->enabled_ && !c->onEnableCalled_ && !c->destroying_ && active_) {
                c->onEnableCalled_ = true;
                c->OnEnable();
            }
        }
    } else {
        for (auto& c : components_) {
            // Routines stop for disabled components too, and before OnDisable runs.
            if (engine) engine->routines().StopAll(c.get());
            if (c->onEnableCalled_) {
                c->onEnableCalled_ = false;
                c->OnDisable();
            }
        }
    }
    // Looping by index lets hooks add children on the way, which could invalidate iterators.
    for (size_t i = 0; i < children_.size(); ++i) {
        Node* ch = children_[i].get();
        // A child with its own flag off is inactive before and after, so it is skipped. An active
        // one shared this node's old state, so wasActive holds for it as well.
        if (ch->active_) ch->PropagateActivation(wasActive);
    }
}

Component* Node::AddComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->node_ = this;
    components_.push_back(std::move(c));
    TreeChanged();
    // On an inactive node the component is only stored; PropagateActivation calls Awake once the
    // node becomes active.
    if (activeInHierarchy()) {
        raw->awoken_ = true;
        raw->Awake();
        if (auto* engine = Engine::TryCurrent()) engine->QueueStart(raw);
        if (raw->enabled_ && !raw->destroying_ && activeInHierarchy()) {
            raw->onEnableCalled_ = true;
            raw->OnEnable();
        }
    }
    return raw;
}

// --- transform

Vec2 Node::AnchorReference() const {
    if (!parent_ || !rect_) return {};
    Vec2 ps = parent_->rectSize();
    Vec2 pp = parent_->rect_ ? parent_->rect_->pivot : Vec2{0.5f, 0.5f};
    // The point between the two anchors, chosen by this node's own pivot: anchors 0 and 1 with
    // pivot 0.25 give 0.25.
    Vec2 a{rect_->anchorMin.x + (rect_->anchorMax.x - rect_->anchorMin.x) * rect_->pivot.x,
           rect_->anchorMin.y + (rect_->anchorMax.y - rect_->anchorMin.y) * rect_->pivot.y};
    // Measured from the parent's pivot, the origin of its local coordinates. An anchor point of 1
    // in a parent 200 wide with pivot 0.5 lies at 100.
    return {(a.x - pp.x) * ps.x, (a.y - pp.y) * ps.y};
}

Vec3 Node::localPosition() const {
    if (!rect_) return position_;
    Vec2 p = AnchorReference() + rect_->anchoredPosition;
    return {p.x, p.y, rect_->z};
}

void Node::setLocalPosition(Vec3 p) {
    if (!rect_) {
        position_ = p;
        return;
    }
    // The inverse of localPosition: the anchor reference is taken off here and added back there.
    rect_->anchoredPosition = Vec2{p.x, p.y} - AnchorReference();
    rect_->z = p.z;
}

RectTransform& Node::AddRect() {
    if (!rect_) {
        // Read before the rectangle exists, because afterwards position_ is no longer used; the
        // node thus keeps its place.
        Vec3 lp = position_;
        rect_ = std::make_unique<RectTransform>();
        setLocalPosition(lp);
    }
    return *rect_;
}

void Node::setAnchoredPosition(Vec2 p) {
    AddRect().anchoredPosition = p;
}

Vec2 Node::rectSize() const {
    if (!rect_) return {};
    Vec2 ps = parent_ ? parent_->rectSize() : Vec2{};
    // In a parent 200 wide, anchors 0.25 and 0.75 with a size delta of 20 give 200 * 0.5 + 20 =
    // 120. Without a parent the size delta alone remains.
    return {ps.x * (rect_->anchorMax.x - rect_->anchorMin.x) + rect_->sizeDelta.x,
            ps.y * (rect_->anchorMax.y - rect_->anchorMin.y) + rect_->sizeDelta.y};
}

Rect Node::localRect() const {
    Vec2 s = rectSize();
    Vec2 pv = rect_ ? rect_->pivot : Vec2{0.5f, 0.5f};
    // A width of 100 with pivot 0.25 runs from -25 to 75.
    return {-pv.x * s.x, -pv.y * s.y, s.x, s.y};
}

void Node::WorldCorners(Vec2 out[4]) const {
    Rect r = localRect();
    Affine m = localToWorld();
    out[0] = m.Apply({r.x, r.y});
    out[1] = m.Apply({r.x + r.w, r.y});
    out[2] = m.Apply({r.x + r.w, r.y + r.h});
    out[3] = m.Apply({r.x, r.y + r.h});
}

Affine Node::localMatrix() const {
    return Affine::TRS(localPosition(), rotation_, scale_);
}

Affine Node::localToWorld() const {
    Affine m = localMatrix();
    // Each parent is multiplied on the left, so a point passes through the node's own matrix first
    // and the root's last.
    for (const Node* n = parent_; n; n = n->parent_) m = n->localMatrix() * m;
    return m;
}

Vec3 Node::position() const {
    Vec2 p = localToWorld().Apply({0, 0});
    float z = localPosition().z;
    // Depth stays outside the matrix: the local z values are simply added up, untouched by scale.
    // setPosition subtracts the same sum.
    for (const Node* n = parent_; n; n = n->parent_) z += n->localPosition().z;
    return {p.x, p.y, z};
}

void Node::setPosition(Vec3 world) {
    Vec2 local = parent_ ? parent_->InverseTransformPoint(world.xy()) : world.xy();
    float z = world.z;
    for (const Node* n = parent_; n; n = n->parent_) z -= n->localPosition().z;
    setLocalPosition({local.x, local.y, z});
}

float Node::rotation() const {
    float r = rotation_;
    // Angles are added without wrapping, so 300 under 100 gives 400.
    for (const Node* n = parent_; n; n = n->parent_) r += n->rotation_;
    return r;
}

void Node::setRotation(float worldDegrees) {
    rotation_ = worldDegrees - (parent_ ? parent_->rotation() : 0.f);
}

Vec3 Node::lossyScale() const {
    Vec3 s = scale_;
    // Multiplied axis by axis, leaving rotations between the levels out of account.
    for (const Node* n = parent_; n; n = n->parent_)
        s = {s.x * n->scale_.x, s.y * n->scale_.y, s.z * n->scale_.z};
    return s;
}

// --- destruction and lookup

void Destroy(Node* node) {
    // A null node or one already being destroyed is ignored, and without a current engine nothing
    // is queued.
    if (!node || node->isDestroying()) return;
    if (auto* e = Engine::TryCurrent()) e->QueueDestroy(node);
}

void Destroy(Component* component) {
    if (!component || component->isDestroying()) return;
    if (auto* e = Engine::TryCurrent()) e->QueueDestroy(component);
}

Node* FindDescendant(Node* from, std::string_view path) {
    // An empty path is refused because Find would answer it with the starting node itself.
    if (!from || path.empty()) return nullptr;
    // Each node in the queue is asked for the path below it before its children join the queue,
    // so a plain name finds the nearest node of that name, breadth first. The queue is one list
    // read from the front, kept per thread: a pooled object looks up its parts on every spawn,
    // and Find never comes back here, so one list serves every call.
    thread_local std::vector<Node*> queue;
    queue.clear();
    queue.push_back(from);
    for (size_t head = 0; head < queue.size(); ++head) {
        // The pointer is copied out, as the pushes below may move the list's storage.
        Node* n = queue[head];
        if (Node* found = n->Find(path)) return found;
        for (int i = 0; i < n->childCount(); ++i) queue.push_back(n->child(i));
    }
    return nullptr;
}

}  // namespace engine
