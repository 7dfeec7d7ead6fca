#pragma once
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include "engine/math/Vec.h"

namespace engine {

class Node;

// Object templates: JSON trees of nodes, one file per resource path
// ("Popup/PopupHome" -> <assets>/templates/Popup/PopupHome.json), read once per engine context
// (through Resources).
// The names in a template are the contract between code and the objects it finds by name, so
// every complaint names the template and the node.
class Templates {
public:
    // The parsed tree; nullptr and a log line when the file is missing or malformed.
    static std::shared_ptr<const nlohmann::json> Load(const std::string& path);

    // Builds the whole tree detached, configures every component, then attaches it to parent
    // (nullptr: the active scene's root), so every Awake sees the complete tree.
    static Node* Instantiate(const std::string& path, Node* parent);
    static Node* Instantiate(const std::string& path, Node* parent, Vec3 worldPosition);
    static Node* Instantiate(const nlohmann::json& tree, Node* parent);
    // A quoted path would fit the JSON overload as well; these settle it for the path.
    static Node* Instantiate(const char* path, Node* parent) {
        return Instantiate(std::string(path), parent);
    }

    // A detached, configured tree whose components have not awoken yet (tools, pools).
    static std::unique_ptr<Node> Build(const std::string& path);
    static std::unique_ptr<Node> Build(const nlohmann::json& tree, const std::string& source = "(inline)");
    static std::unique_ptr<Node> Build(const char* path) { return Build(std::string(path)); }

    // Attaches a detached tree under parent (nullptr: the active scene's root), placed at the
    // world position when one is given, and only then wakes it.
    static Node* Attach(std::unique_ptr<Node> tree, Node* parent, std::optional<Vec3> worldPosition = {});
};

}  // namespace engine
