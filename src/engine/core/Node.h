#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>
#include "engine/core/Component.h"
#include "engine/core/ComponentCast.h"
#include "engine/math/Affine.h"
#include "engine/math/Vec.h"

namespace engine {

// The layout rectangle of a UI node, as in a canvas: anchors within the parent's rectangle, a
// pivot, a size delta and the pivot's position relative to the anchors.
struct RectTransform {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};
    Vec2 anchoredPosition{0, 0};
    float z = 0;
};

// A scene object: name, parent, ordered children, active flag, local transform and, for UI,
// a layout rectangle. Parents own children, nodes own components.
class Node {
public:
    explicit Node(std::string name = "Node");
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    // --- hierarchy
    Node* parent() const { return parent_; }
    int childCount() const { return int(children_.size()); }
    Node* child(int i) const { return children_[size_t(i)].get(); }
    // Takes ownership; index -1 appends. Awakes the subtree when it joins a live scene active.
    Node* AddChild(std::unique_ptr<Node> child, int index = -1);
    Node* CreateChild(std::string name);
    // Moves under newParent (nullptr: the root of this node's scene). worldPositionStays keeps
    // the world position, rotation and scale.
    void SetParent(Node* newParent, bool worldPositionStays = true);
    int siblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // Direct child by name, or a path of names "a/b/c".
    Node* Find(std::string_view path) const;
    bool IsChildOf(const Node* ancestor) const;  // true for itself too
    Node* root();
    // In a scene (or among the nodes that survive scene changes) rather than detached.
    bool isLive() const;
    // Set on the roots that the engine owns (a scene's root, the survivors' root).
    void MarkAsLiveRoot() {
        liveRoot_ = true;
        activeInHierarchy_ = active_;
    }

    // --- activity
    bool activeSelf() const { return active_; }
    // Active itself, under active parents, in a live scene (kept up to date as things change).
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool isDestroying() const { return destroying_; }

    // --- transform (rotation: degrees about z)
    Vec3 localPosition() const;
    void setLocalPosition(Vec3 p);
    float localRotation() const { return rotation_; }
    void setLocalRotation(float degrees) { rotation_ = degrees; }
    Vec3 localScale() const { return scale_; }
    void setLocalScale(Vec3 s) { scale_ = s; }
    Affine localMatrix() const;
    Affine localToWorld() const;
    Affine worldToLocal() const { return localToWorld().Inverse(); }
    Vec3 position() const;
    void setPosition(Vec3 world);
    float rotation() const;
    void setRotation(float worldDegrees);
    Vec3 lossyScale() const;
    Vec2 TransformPoint(Vec2 local) const { return localToWorld().Apply(local); }
    Vec2 InverseTransformPoint(Vec2 world) const { return worldToLocal().Apply(world); }

    // --- layout rectangle
    RectTransform* rect() { return rect_.get(); }
    const RectTransform* rect() const { return rect_.get(); }
    RectTransform& AddRect();
    Vec2 anchoredPosition() const { return rect_ ? rect_->anchoredPosition : Vec2{}; }
    void setAnchoredPosition(Vec2 p);
    void setSizeDelta(Vec2 s) { AddRect().sizeDelta = s; }
    // Size of the rectangle: the anchors' share of the parent's size plus the size delta.
    Vec2 rectSize() const;
    // The rectangle in this node's own coordinates (its pivot at the origin).
    Rect localRect() const;
    // The four corners in world coordinates, lower left first, counter-clockwise.
    void WorldCorners(Vec2 out[4]) const;

    // --- components
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Component* AddComponent(std::unique_ptr<Component> c);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = As<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchyOrDetached()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Node* n = this; n; n = n->parent_)
            if (auto* t = n->GetComponent<T>()) return t;
        return nullptr;
    }

private:
    friend class Engine;
    friend class Component;
    // A component as T: a component class through ComponentCast, an interface (Tintable) by asking.
    template <class T>
    static T* As(Component* c) {
        if constexpr (std::is_base_of_v<Component, T>)
            return ComponentCast<T>(c);
        else
            return dynamic_cast<T*>(c);
    }
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeSelf()) return;
        for (auto& c : components_)
            if (auto* t = As<T>(c.get())) out.push_back(t);
        for (auto& ch : children_) ch->CollectInChildren<T>(out, includeInactive);
    }
    bool activeInHierarchyOrDetached() const;
    Vec2 AnchorReference() const;
    std::unique_ptr<Node> Release();
    // Walks the subtree after its active-in-hierarchy state may have changed.
    void PropagateActivation(bool wasActive);

    std::string name_;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::unique_ptr<RectTransform> rect_;
    Vec3 position_{};
    Vec3 scale_{1, 1, 1};
    float rotation_ = 0;
    bool active_ = true;
    bool liveRoot_ = false;
    bool activeInHierarchy_ = false;
    bool destroying_ = false;
};

// Deferred to the end of the frame, so a list being iterated never loses an element.
void Destroy(Node* node);
void Destroy(Component* component);

// A component of the first descendant (breadth-first, the node itself excluded) with this name.
template <class T>
T* FindChild(Node* from, std::string_view name);

// The nearest descendant (breadth first, the node itself excluded) with this name, or the first
// node below which a path "a/b" leads.
Node* FindDescendant(Node* from, std::string_view path);

template <class T>
T* FindChild(Node* from, std::string_view name) {
    static_assert(std::is_base_of_v<Component, T>,
                  "FindChild finds components; use FindDescendant for nodes");
    Node* n = FindDescendant(from, name);
    return n ? n->GetComponent<T>() : nullptr;
}

}  // namespace engine
