/*
 * Walks a node tree depth first to find nodes or widgets. The single lookup stops at its first
 * match, while the collecting forms share CollectInto, which appends to one list on the way down,
 * so results come in tree order. The match is passed along as a function, which lets the same walk
 * serve whole names and prefixes.
 */
#include "game/ui/TransformUtils.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace KeshCore {

engine::Node* TransformUtils::GetTransformRecursive(engine::Node* parent, std::string_view name) {
    if (!parent) return nullptr;
    for (int i = 0; i < parent->childCount(); ++i) {
        engine::Node* child = parent->child(i);
        if (child->name() == name) return child;
        // The child's whole subtree is searched before its next sibling, so a match deep under the
        // first child wins over a direct child that comes second.
        if (engine::Node* found = GetTransformRecursive(child, name)) return found;
    }
    return nullptr;
}

std::vector<engine::Node*> TransformUtils::GetAllTransformsRecursive(engine::Node* transform,
                                                                     std::string_view name) {
    std::vector<engine::Node*> out;
    if (!transform) return out;
    if (transform->name() == name) out.push_back(transform);
    // The top node was compared by its whole name, the ones below go by prefix: for "icCoin", a
    // top node "icCoin1" is left out but a child "icCoin1" is taken.
    const NameMatch below = StartsWith(name);
    for (int i = 0; i < transform->childCount(); ++i) CollectInto(transform->child(i), below, out);
    return out;
}

std::vector<engine::Node*> TransformUtils::GetAllTransformsRecursiveStartWith(engine::Node* transform,
                                                                              std::string_view subName) {
    return Collect(transform, StartsWith(subName));
}

std::pair<std::vector<engine::Image*>, std::vector<engine::Text*>> TransformUtils::GetAllImagesAndTexts(
    engine::Node* parent) {
    std::pair<std::vector<engine::Image*>, std::vector<engine::Text*>> out;
    if (!parent) return out;
    for (int i = 0; i < parent->childCount(); ++i) {
        engine::Node* child = parent->child(i);
        if (auto* image = child->GetComponent<engine::Image>()) out.first.push_back(image);
        if (auto* text = child->GetComponent<engine::Text>()) out.second.push_back(text);
        auto [images, texts] = GetAllImagesAndTexts(child);
        out.first.insert(out.first.end(), images.begin(), images.end());
        out.second.insert(out.second.end(), texts.begin(), texts.end());
    }
    return out;
}

TransformUtils::NameMatch TransformUtils::StartsWith(std::string_view prefix) {
    // The prefix is copied into the function, which can then outlive the characters the view
    // points to. An empty prefix matches every name.
    return [prefix = std::string(prefix)](std::string_view name) { return name.starts_with(prefix); };
}

std::vector<engine::Node*> TransformUtils::Collect(engine::Node* node, const NameMatch& match) {
    std::vector<engine::Node*> out;
    // CollectInto uses its node at once, so a null start is caught here and gives an empty list.
    if (node) CollectInto(node, match, out);
    return out;
}

void TransformUtils::CollectInto(engine::Node* node, const NameMatch& match,
                                 std::vector<engine::Node*>& out) {
    if (match(node->name())) out.push_back(node);
    for (int i = 0; i < node->childCount(); ++i) CollectInto(node->child(i), match, out);
}

}  // namespace KeshCore
