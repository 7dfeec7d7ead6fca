#pragma once
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include "engine/math/Vec.h"

namespace engine {

// Reads a component's template settings leniently: a missing key keeps the current value, a
// value of the wrong type keeps it too, with a log line naming the component and the key.
class SettingsReader {
public:
    SettingsReader(const nlohmann::json& settings, std::string owner);

    void Read(const char* key, float& value) const;
    void Read(const char* key, int& value) const;
    void Read(const char* key, bool& value) const;
    void Read(const char* key, std::string& value) const;
    void Read(const char* key, Vec2& value) const;        // [x, y]
    void ReadColor(const char* key, Color& value) const;  // "#RRGGBB" or "#RRGGBBAA"
    // The text of a key that is present and a string.
    std::optional<std::string> Text(const char* key) const;
    std::optional<Vec2> Pair(const char* key) const;

private:
    const nlohmann::json* Find(const char* key) const;
    void Complain(const char* key, const char* expected) const;

    const nlohmann::json& settings_;
    std::string owner_;
};

}  // namespace engine
