#pragma once
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include "engine/math/Vec.h"
#include "engine/render/Sprite.h"

namespace engine {

// Reads a widget's template settings. A missing key keeps the current value; a value of the
// wrong type keeps it too and says so in the log, naming the widget type and the key.
class UiSettings {
public:
    UiSettings(const nlohmann::json& settings, std::string widget)
        : settings_(settings), widget_(std::move(widget)) {}

    void Read(const char* key, float& value) const;
    void Read(const char* key, int& value) const;
    void Read(const char* key, bool& value) const;
    void Read(const char* key, std::string& value) const;
    void Read(const char* key, Color& value) const;
    // A sprite by resource path; an empty string clears it.
    void Read(const char* key, SpritePtr& value) const;

    // A closed set written as a name; names compare without case.
    template <class E>
    void ReadEnum(const char* key, E& value, std::initializer_list<std::pair<const char*, E>> names) const {
        std::string name;
        if (!ReadName(key, name)) return;
        for (auto& [n, v] : names)
            if (EqualsNoCase(name, n)) {
                value = v;
                return;
            }
        Complain(key, "an unknown name \"" + name + "\"");
    }

private:
    bool ReadName(const char* key, std::string& name) const;
    static bool EqualsNoCase(const std::string& a, const char* b);
    void Complain(const char* key, const std::string& what) const;
    const nlohmann::json* Find(const char* key) const;

    const nlohmann::json& settings_;
    std::string widget_;
};

}  // namespace engine
