#pragma once
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include "engine/math/Vec.h"
#include "engine/render/Sprite.h"

namespace engine {

// Reads a component's template settings leniently: a missing (or null) key keeps the current
// value, and so does a value of the wrong type, with a log line naming the component and the key.
class SettingsReader {
public:
    SettingsReader(const nlohmann::json& settings, std::string owner);

    void Read(const char* key, float& value) const;
    void Read(const char* key, int& value) const;          // any number, rounded toward zero
    void Read(const char* key, bool& value) const;         // true or false
    void Read(const char* key, std::string& value) const;  // a text, or a number as written
    void Read(const char* key, Vec2& value) const;         // [x, y]
    void Read(const char* key, Color& value) const;        // "#RRGGBB" or "#RRGGBBAA"
    // A sprite by reference ("path" or "sheet:name"); an empty text clears it.
    void Read(const char* key, SpritePtr& value) const;
    // A closed set written as a name; names compare without case.
    template <class E>
    void ReadEnum(const char* key, E& value, std::initializer_list<std::pair<const char*, E>> names) const {
        auto name = Text(key);
        if (!name) return;
        for (auto& [n, v] : names)
            if (EqualsNoCase(*name, n)) {
                value = v;
                return;
            }
        Complain(key, "one of its names, not \"" + *name + "\"");
    }
    // The text of a key that is present and a string.
    std::optional<std::string> Text(const char* key) const;
    std::optional<Vec2> Pair(const char* key) const;

private:
    const nlohmann::json* Find(const char* key) const;
    void Complain(const char* key, const std::string& expected) const;
    static bool EqualsNoCase(const std::string& a, const char* b);

    const nlohmann::json& settings_;
    std::string owner_;
};

}  // namespace engine
