/*
 * Maps type names to factories in one sorted map, filled by Register and read by the lookups.
 */
#include "engine/core/ComponentRegistry.h"

#include <map>
#include "engine/core/Log.h"

namespace engine {
namespace {
std::map<std::string, ComponentRegistry::Factory>& Factories() {
    // Built on the first call, so registrations from static initialisers in other source files
    // find it ready whatever order they run in.
    static std::map<std::string, ComponentRegistry::Factory> factories;
    return factories;
}
}  // namespace

bool ComponentRegistry::Register(const std::string& type, Factory factory) {
    // A second registration under the same name replaces the first.
    Factories()[type] = std::move(factory);
    return true;
}

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& type) {
    auto it = Factories().find(type);
    if (it == Factories().end()) {
        Log::Errorf("unknown component type \"{}\"", type);
        return nullptr;
    }
    return it->second();
}

bool ComponentRegistry::Has(const std::string& type) {
    return Factories().count(type) > 0;
}

std::vector<std::string> ComponentRegistry::Types() {
    std::vector<std::string> out;
    for (auto& [name, f] : Factories()) out.push_back(name);
    return out;
}

}  // namespace engine
