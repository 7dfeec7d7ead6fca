/*
 * Walks a JSON description depth first and builds the matching nodes, resolving embedded templates
 * on the way. Components are created during the walk but only queued for configuration; once the
 * outermost tree is complete, ConfigureAll hands each its settings, so Configure runs with the
 * whole tree in place. Two stacks follow the walk: sources_ holds the templates being built, for
 * messages and for catching cycles, and names_ holds the node path for messages. Each push needs
 * its pop, or later messages name the wrong place.
 */
#include "engine/assets/TemplatesBuilder.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <algorithm>
#include <nlohmann/json.hpp>
#include "engine/assets/Templates.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace engine {
namespace {
std::string LastSegment(const std::string& path) {
    size_t slash = path.rfind('/');
    // "Popup/PopupHome" gives "PopupHome", the root's name when the template sets none.
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
}  // namespace

std::unique_ptr<Node> TemplatesBuilder::BuildTemplate(const std::string& path) {
    // Only templates still being built are on the stack. If A embeds B and B embeds A, the inner A
    // is refused; embedding B twice side by side is fine, as the first has been popped by then.
    if (std::find(sources_.begin(), sources_.end(), path) != sources_.end()) {
        Warn(fmt::format("template \"{}\" embeds itself; skipped", path));
        return nullptr;
    }
    auto tree = Templates::Load(path);
    if (!tree) return nullptr;
    sources_.push_back(path);
    auto node = BuildNode(*tree, LastSegment(path));
    sources_.pop_back();
    // An embedded template returns here with its embedder still on the stack, so its components
    // wait for the outermost build.
    if (sources_.empty()) ConfigureAll();
    return node;
}

std::unique_ptr<Node> TemplatesBuilder::BuildTree(const nlohmann::json& tree, const std::string& source) {
    // The source only labels messages and keeps the stack from being empty, so templates embedded
    // in this tree do not configure early.
    sources_.push_back(source);
    auto node = BuildNode(tree, "Node");
    sources_.pop_back();
    ConfigureAll();
    return node;
}

std::unique_ptr<Node> TemplatesBuilder::BuildNode(const nlohmann::json& desc,
                                                  const std::string& defaultName) {
    if (!desc.is_object()) {
        Warn("a node must be a JSON object; skipped");
        return nullptr;
    }
    auto name = desc.find("name");
    bool named = name != desc.end() && name->is_string();
    if (name != desc.end() && !named) Warn("\"name\" must be a string");
    // Pushed before embedding, so warnings from inside the embedded template show where it was
    // used.
    names_.push_back(named ? name->get<std::string>() : defaultName);
    std::unique_ptr<Node> node;
    if (auto tpl = desc.find("template"); tpl != desc.end()) node = Embed(*tpl);
    // An embedded template keeps its own root name unless this node gives one.
    if (!node)
        node = std::make_unique<Node>(names_.back());
    else if (named)
        node->setName(names_.back());
    // The embedded root may have brought its own name; later warnings should show the final one.
    names_.back() = node->name();
    // Applied after embedding, so the fields given here override the embedded template's, while
    // components and children are added to those it already has.
    ApplyFields(*node, desc);
    AddComponents(*node, desc);
    AddChildren(*node, desc);
    names_.pop_back();
    return node;
}

std::unique_ptr<Node> TemplatesBuilder::Embed(const nlohmann::json& templatePath) {
    if (!templatePath.is_string()) {
        Warn("\"template\" must be a resource path");
        return nullptr;
    }
    auto path = templatePath.get<std::string>();
    auto node = BuildTemplate(path);
    if (!node)
        Warn(fmt::format("embedded template \"{}\" could not be built; an empty node stands in", path));
    return node;
}

void TemplatesBuilder::ApplyFields(Node& node, const nlohmann::json& desc) {
    if (auto active = desc.find("active"); active != desc.end()) {
        if (active->is_boolean())
            node.SetActive(active->get<bool>());
        else
            Warn("\"active\" must be true or false");
    }
    // An absent field leaves the node's value alone, which lets an embedded template's setting
    // stand.
    if (auto position = ReadVector(desc, "position")) node.setLocalPosition(*position);
    if (auto rotation = desc.find("rotation"); rotation != desc.end()) {
        if (rotation->is_number())
            node.setLocalRotation(rotation->get<float>());
        else
            Warn("\"rotation\" must be a number of degrees");
    }
    if (auto scale = desc.find("scale"); scale != desc.end()) {
        // A single number scales x and y and leaves z at 1, so 2 gives (2, 2, 1). ReadVector fills
        // a missing z with 0, which would flatten the node, so [2, 3] is turned into (2, 3, 1).
        if (scale->is_number())
            node.setLocalScale({scale->get<float>(), scale->get<float>(), 1});
        else if (auto v = ReadVector(desc, "scale"))
            node.setLocalScale({v->x, v->y, scale->size() == 3 ? v->z : 1.f});
    }
    if (auto rect = desc.find("rect"); rect != desc.end()) ApplyRect(node, *rect);
}

void TemplatesBuilder::ApplyRect(Node& node, const nlohmann::json& rect) {
    if (!rect.is_object()) {
        Warn("\"rect\" must be an object");
        return;
    }
    // Only the fields given change, so an embedding node may move an embedded one's rectangle.
    RectTransform& r = node.AddRect();
    // ReadVector also accepts three numbers; xy() drops the third.
    if (auto v = ReadVector(rect, "anchorMin")) r.anchorMin = v->xy();
    if (auto v = ReadVector(rect, "anchorMax")) r.anchorMax = v->xy();
    if (auto v = ReadVector(rect, "pivot")) r.pivot = v->xy();
    if (auto v = ReadVector(rect, "pos")) r.anchoredPosition = v->xy();
    if (auto v = ReadVector(rect, "size")) r.sizeDelta = v->xy();
}

void TemplatesBuilder::AddComponents(Node& node, const nlohmann::json& desc) {
    auto list = desc.find("components");
    if (list == desc.end()) return;
    if (!list->is_array()) {
        Warn("\"components\" must be a list");
        return;
    }
    for (const auto& entry : *list) {
        auto type = entry.is_object() ? entry.find("type") : entry.end();
        // Tested in this order, so the type is looked at only when the entry is an object that has
        // one.
        if (!entry.is_object() || type == entry.end() || !type->is_string()) {
            Warn("a component needs a \"type\"; skipped");
            continue;
        }
        auto name = type->get<std::string>();
        if (!ComponentRegistry::Has(name)) {
            Warn(fmt::format("unknown component type \"{}\"; skipped", name));
            continue;
        }
        Component* c = node.AddComponent(ComponentRegistry::Create(name));
        // The queue points into the JSON instead of copying it. That holds for an embedded
        // template because the Resources cache keeps its tree after BuildTemplate lets go, and for
        // an inline tree because the caller's outlives the build. The place is stored as text now,
        // since names_ will have been unwound by then.
        pending_.push_back({c, &entry, Where()});
    }
}

void TemplatesBuilder::AddChildren(Node& node, const nlohmann::json& desc) {
    auto list = desc.find("children");
    if (list == desc.end()) return;
    if (!list->is_array()) {
        Warn("\"children\" must be a list");
        return;
    }
    for (const auto& child : *list)
        if (auto built = BuildNode(child, "Node")) node.AddChild(std::move(built));
}

void TemplatesBuilder::ConfigureAll() {
    auto pending = std::move(pending_);
    pending_.clear();
    for (auto& p : pending) {
        // Caught per component, so one with bad settings does not stop the rest. It stays on its
        // node with whatever it had set before the exception.
        try {
            p.component->Configure(*p.settings);
        } catch (const std::exception& e) {
            // AddComponents let only entries with a string "type" through, so value() cannot throw
            // here inside the handler.
            Log::Errorf("{}: component \"{}\" has bad settings: {}", p.where, p.settings->value("type", ""),
                        e.what());
        }
    }
}

std::optional<Vec3> TemplatesBuilder::ReadVector(const nlohmann::json& desc, const char* field) {
    auto v = desc.find(field);
    // Absent and malformed both give no value, but only the malformed one is warned about.
    if (v == desc.end()) return std::nullopt;
    bool ok = v->is_array() && (v->size() == 2 || v->size() == 3) &&
              std::all_of(v->begin(), v->end(), [](const nlohmann::json& x) { return x.is_number(); });
    if (!ok) {
        Warn(fmt::format("\"{}\" must be [x, y] or [x, y, z]", field));
        return std::nullopt;
    }
    // [3, 4] becomes (3, 4, 0).
    return Vec3{(*v)[0].get<float>(), (*v)[1].get<float>(), v->size() == 3 ? (*v)[2].get<float>() : 0.f};
}

std::string TemplatesBuilder::Where() const {
    // Needs at least one entry in sources_, so it may be called only during a build. A node Title
    // under the root reads: template "Popup/PopupHome", node "PopupHome/Title".
    return fmt::format("template \"{}\", node \"{}\"", sources_.back(), fmt::join(names_, "/"));
}

void TemplatesBuilder::Warn(std::string_view problem) const {
    Log::Warningf("{}: {}", Where(), problem);
}

}  // namespace engine
