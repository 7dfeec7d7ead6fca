#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>
#include "engine/core/Node.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace KeshCore {

// Finds widgets below a node by name or name prefix, depth first: a child before its
// descendants, a child's whole subtree before its next sibling. A node is both the transform and
// the object here, so the Transform and Object forms give the same nodes.
class TransformUtils {
public:
    // The first node below parent (parent excluded) named name, or none.
    static engine::Node* GetTransformRecursive(engine::Node* parent, std::string_view name);
    static engine::Node* GetObjectRecursive(engine::Node* parent, std::string_view name) {
        return GetTransformRecursive(parent, name);
    }
    template <class T>
    static T* GetRecursive(engine::Node* parent, std::string_view name) {
        engine::Node* n = GetTransformRecursive(parent, name);
        return n ? n->GetComponent<T>() : nullptr;
    }

    // The T of parent and of every node below it named name; a matching node without a T adds a
    // null entry, so the list lines up with the nodes found.
    template <class T>
    static std::vector<T*> GetAllRecursive(engine::Node* parent, std::string_view name) {
        return ComponentsOf<T>(Collect(parent, [name](std::string_view n) { return n == name; }));
    }
    template <class T>
    static std::vector<T*> GetAllRecursiveStartWith(engine::Node* parent, std::string_view subName) {
        return ComponentsOf<T>(Collect(parent, StartsWith(subName)));
    }

    // transform itself when named name, and every node below it whose name starts with name
    // (numbered copies, "icCoin1", "icCoin2", are collected with "icCoin").
    static std::vector<engine::Node*> GetAllTransformsRecursive(engine::Node* transform,
                                                                std::string_view name);
    static std::vector<engine::Node*> GetAllObjectsRecursive(engine::Node* transform, std::string_view name) {
        return GetAllTransformsRecursive(transform, name);
    }
    // transform and every node below it whose name starts with subName.
    static std::vector<engine::Node*> GetAllTransformsRecursiveStartWith(engine::Node* transform,
                                                                         std::string_view subName);
    static std::vector<engine::Node*> GetAllObjectsRecursiveStartWith(engine::Node* transform,
                                                                      std::string_view subName) {
        return GetAllTransformsRecursiveStartWith(transform, subName);
    }

    // Every image and every text below parent (parent excluded); each child's own widgets come
    // before its descendants'.
    static std::pair<std::vector<engine::Image*>, std::vector<engine::Text*>> GetAllImagesAndTexts(
        engine::Node* parent);

private:
    using NameMatch = std::function<bool(std::string_view)>;
    static NameMatch StartsWith(std::string_view prefix);
    // node (when it matches) and the matching nodes below it, in depth-first order.
    static std::vector<engine::Node*> Collect(engine::Node* node, const NameMatch& match);
    static void CollectInto(engine::Node* node, const NameMatch& match, std::vector<engine::Node*>& out);

    template <class T>
    static std::vector<T*> ComponentsOf(const std::vector<engine::Node*>& nodes) {
        std::vector<T*> out;
        out.reserve(nodes.size());
        for (engine::Node* n : nodes) out.push_back(n->GetComponent<T>());
        return out;
    }
};

}  // namespace KeshCore
