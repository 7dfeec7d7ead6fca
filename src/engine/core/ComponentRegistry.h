#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "engine/core/Component.h"

namespace engine {

// Components by type name, so templates can name them. Filled by static registrations.
class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    static bool Register(const std::string& type, Factory factory);
    // nullptr (and a log line) for an unknown type.
    static std::unique_ptr<Component> Create(const std::string& type);
    static bool Has(const std::string& type);
    static std::vector<std::string> Types();
};

}  // namespace engine

// Registers a component class under its own name; write it after the class, in its namespace.
#define BRICKMOOR_REGISTER_COMPONENT(Type)                          \
    [[maybe_unused]] static const bool brickmoorRegistered_##Type = \
        ::engine::ComponentRegistry::Register(#Type, [] { return std::make_unique<Type>(); })
