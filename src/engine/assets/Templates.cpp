/*
 * Turns template paths or JSON trees into nodes in two stages: Build makes a detached tree with
 * its components configured, and Attach hangs it into a scene and wakes it. Instantiate joins the
 * two, and a failed build passes through Attach as nullptr.
 */
#include "engine/assets/Templates.h"

#include <nlohmann/json.hpp>
#include "engine/assets/Resources.h"
#include "engine/assets/TemplatesBuilder.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

std::shared_ptr<const nlohmann::json> Templates::Load(const std::string& path) {
    auto tree = Resources::LoadJson("templates/" + path);
    // A missing file arrives as null and passes through without a second message. The parsed JSON
    // stays cached, so a wrong root is logged at each Load.
    if (tree && !tree->is_object()) {
        Log::Errorf("template \"{}\": the root must be a JSON object (a node)", path);
        return nullptr;
    }
    return tree;
}

std::unique_ptr<Node> Templates::Build(const std::string& path) {
    // A builder holds the state of one build, so each call gets its own; embedded templates share
    // the outer one.
    return TemplatesBuilder().BuildTemplate(path);
}

std::unique_ptr<Node> Templates::Build(const nlohmann::json& tree, const std::string& source) {
    return TemplatesBuilder().BuildTree(tree, source);
}

Node* Templates::Attach(std::unique_ptr<Node> tree, Node* parent, std::optional<Vec3> worldPosition) {
    if (!tree) return nullptr;
    if (!parent) {
        Scene* scene = Engine::Current().scenes().active();
        if (!scene) {
            Log::Errorf("\"{}\" was not placed: no scene is loaded", tree->name());
            // The tree is owned by this call, so it is destroyed on return.
            return nullptr;
        }
        parent = scene->root();
    }
    // Placed while asleep, so the first Awake already sees its final parent and position.
    bool active = tree->activeSelf();
    tree->SetActive(false);
    Node* node = parent->AddChild(std::move(tree));
    if (worldPosition) node->setPosition(*worldPosition);
    // Restores the template's own state: a root with "active": false is attached but stays off.
    node->SetActive(active);
    return node;
}

Node* Templates::Instantiate(const std::string& path, Node* parent) {
    return Attach(Build(path), parent);
}

Node* Templates::Instantiate(const std::string& path, Node* parent, Vec3 worldPosition) {
    return Attach(Build(path), parent, worldPosition);
}

Node* Templates::Instantiate(const nlohmann::json& tree, Node* parent) {
    // The JSON has to live only until Build returns, since the components read their settings
    // within it.
    return Attach(Build(tree), parent);
}

}  // namespace engine
