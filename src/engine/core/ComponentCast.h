#pragma once
#include <typeinfo>
#include <unordered_map>
#include "engine/core/Component.h"

namespace engine {

// dynamic_cast<T*>(c), asked of dynamic_cast once per concrete class and thread: a dynamic_cast
// that fails compares type names all the way up the classes, and the UI looks at every component
// on its paths each frame. The component is held through its one Component base, as a node holds
// it.
template <class T>
T* ComponentCast(Component* c) {
    // Never destroyed: components may still be looked at while other statics go.
    static thread_local auto& known = *new std::unordered_map<const std::type_info*, bool>();
    if (!c) return nullptr;
    const std::type_info* type = &typeid(*c);
    auto it = known.find(type);
    if (it == known.end()) it = known.emplace(type, dynamic_cast<T*>(c) != nullptr).first;
    return it->second ? static_cast<T*>(c) : nullptr;
}

}  // namespace engine
