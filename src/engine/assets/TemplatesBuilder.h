#pragma once
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include "engine/math/Vec.h"

namespace engine {

class Component;
class Node;

// Turns template trees into detached nodes: fields, rectangle, components, children and
// embedded templates. Components are configured only once the whole tree stands, so a
// component's settings may refer to any node of it. One builder per instantiation.
class TemplatesBuilder {
public:
    std::unique_ptr<Node> BuildTemplate(const std::string& path);
    std::unique_ptr<Node> BuildTree(const nlohmann::json& tree, const std::string& source);

private:
    struct PendingConfigure {
        Component* component;
        const nlohmann::json* settings;
        std::string where;
    };

    std::unique_ptr<Node> BuildNode(const nlohmann::json& desc, const std::string& defaultName);
    std::unique_ptr<Node> Embed(const nlohmann::json& templatePath);
    void ApplyFields(Node& node, const nlohmann::json& desc);
    void ApplyRect(Node& node, const nlohmann::json& rect);
    void AddComponents(Node& node, const nlohmann::json& list);
    void AddChildren(Node& node, const nlohmann::json& list);
    void ConfigureAll();

    std::optional<Vec3> ReadVector(const nlohmann::json& desc, const char* field);
    // "template "Popup/PopupHome", node "PopupHome/btnBuy"" for log lines.
    std::string Where() const;
    void Warn(std::string_view problem) const;

    std::vector<std::string> sources_;  // the templates being built, innermost last
    std::vector<std::string> names_;    // the node path being built
    std::vector<PendingConfigure> pending_;
};

}  // namespace engine
