/*
 * Reads typed values from a widget's JSON settings into variables that already hold their
 * defaults. The readers look a key up through Find and leave the variable alone when it is absent;
 * a value of the wrong type also leaves it alone, but logs a warning through Complain.
 */
#include "engine/ui/UiSettings.h"

#include <algorithm>
#include <cctype>
#include "engine/core/Log.h"
#include "engine/math/ColorHex.h"
#include "engine/ui/UiSprites.h"

namespace engine {

// An explicit null counts as absent, so it keeps the default without a warning. The result points
// into settings_.
const nlohmann::json* UiSettings::Find(const char* key) const {
    if (!settings_.is_object()) return nullptr;
    auto it = settings_.find(key);
    return it == settings_.end() || it->is_null() ? nullptr : &*it;
}

void UiSettings::Complain(const char* key, const std::string& what) const {
    Log::Warningf("{} setting \"{}\" has {}; keeping the current value", widget_, key, what);
}

void UiSettings::Read(const char* key, float& value) const {
    const nlohmann::json* v = Find(key);
    if (!v) return;
    if (v->is_number())
        value = v->get<float>();
    else
        Complain(key, "a value that is not a number");
}

void UiSettings::Read(const char* key, int& value) const {
    const nlohmann::json* v = Find(key);
    if (!v) return;
    // Clamped while still a double, because converting one beyond int's range is undefined.
    // Fractions are cut off: 2.9 gives 2.
    if (v->is_number())
        value = int(std::clamp(v->get<double>(), -1e9, 1e9));
    else
        Complain(key, "a value that is not a number");
}

void UiSettings::Read(const char* key, bool& value) const {
    const nlohmann::json* v = Find(key);
    if (!v) return;
    if (v->is_boolean())
        value = v->get<bool>();
    else if (v->is_number())
        value = v->get<double>() != 0;
    else
        Complain(key, "a value that is not true or false");
}

void UiSettings::Read(const char* key, std::string& value) const {
    const nlohmann::json* v = Find(key);
    if (!v) return;
    if (v->is_string())
        value = v->get<std::string>();
    else if (v->is_number())
        value = v->dump();
    else
        Complain(key, "a value that is not a text");
}

void UiSettings::Read(const char* key, Color& value) const {
    const nlohmann::json* v = Find(key);
    if (!v) return;
    if (v->is_string())
        value = ColorHexOr(v->get<std::string>(), value, widget_ + " " + key);
    else
        Complain(key, "a value that is not a \"#RRGGBBAA\" colour");
}

void UiSettings::Read(const char* key, SpritePtr& value) const {
    std::string path;
    if (!ReadName(key, path)) return;
    // An empty path clears the sprite, while an absent key keeps it.
    value = path.empty() ? nullptr : UiSprites::Load(path);
}

// Returns true only when name was written. Unlike the string Read, it refuses numbers.
bool UiSettings::ReadName(const char* key, std::string& name) const {
    const nlohmann::json* v = Find(key);
    if (!v) return false;
    if (!v->is_string()) {
        Complain(key, "a value that is not a text");
        return false;
    }
    name = v->get<std::string>();
    return true;
}

bool UiSettings::EqualsNoCase(const std::string& a, const char* b) {
    size_t i = 0;
    // The casts matter: std::tolower is undefined for negative char values.
    for (; i < a.size() && b[i]; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    // Both must end together, so "bold" does not match "bolder".
    return i == a.size() && !b[i];
}

}  // namespace engine
