#pragma once
#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>

namespace services {

// A closed set's names for logs, settings and the automation driver: a table of value and name.
template <class E, size_t N>
const char* NameOf(const std::pair<E, const char*> (&names)[N], E value) {
    for (const auto& [v, name] : names)
        if (v == value) return name;
    return "";
}

template <class E, size_t N>
std::optional<E> ValueOf(const std::pair<E, const char*> (&names)[N], std::string_view name) {
    for (const auto& [v, text] : names)
        if (name == text) return v;
    return std::nullopt;
}

}  // namespace services
