/*
 * Each typed Read goes through one lookup that treats a non-object, a missing key and a null
 * alike, so a silent return means absent and a warning means present but unusable. Texts and pairs
 * share helpers that return an optional and do their own complaining, which leaves their callers
 * to assign only on success.
 */
#include "engine/render/SettingsReader.h"

#include <algorithm>
#include <cctype>
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/math/ColorHex.h"

namespace engine {

// Only a reference to the JSON is kept, so the document must outlive the reader; the owner text is
// a copy of its own.
SettingsReader::SettingsReader(const nlohmann::json& settings, std::string owner)
    : settings_(settings), owner_(std::move(owner)) {}

const nlohmann::json* SettingsReader::Find(const char* key) const {
    if (!settings_.is_object()) return nullptr;
    auto it = settings_.find(key);
    return it == settings_.end() || it->is_null() ? nullptr : &*it;
}

void SettingsReader::Complain(const char* key, const std::string& expected) const {
    Log::Warningf("{} setting \"{}\" must be {}; ignored", owner_, key, expected);
}

bool SettingsReader::EqualsNoCase(const std::string& a, const char* b) {
    size_t i = 0;
    // The casts matter because tolower is undefined for negative values, which bytes above 127 can
    // be in a plain char.
    for (; i < a.size() && b[i]; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    // Both texts must end together, or a prefix would match: "add" against "additive" stops at i =
    // 3 with 'i' still to come, and is refused.
    return i == a.size() && !b[i];
}

void SettingsReader::Read(const char* key, float& value) const {
    if (const auto* j = Find(key)) {
        if (j->is_number())
            value = j->get<float>();
        else
            Complain(key, "a number");
    }
}

void SettingsReader::Read(const char* key, int& value) const {
    if (const auto* j = Find(key)) {
        // Clamping as a double comes before the cast because converting a double outside int's
        // range is undefined: 5e12 gives 1000000000, and -2.7 gives -2.
        if (j->is_number())
            value = int(std::clamp(j->get<double>(), -1e9, 1e9));
        else
            Complain(key, "a whole number");
    }
}

void SettingsReader::Read(const char* key, bool& value) const {
    if (const auto* j = Find(key)) {
        if (j->is_boolean())
            value = j->get<bool>();
        else
            Complain(key, "true or false");
    }
}

void SettingsReader::Read(const char* key, std::string& value) const {
    const auto* j = Find(key);
    // Numbers are picked out first, since Text would refuse them with a warning.
    if (j && j->is_number())
        value = j->dump();
    else if (auto text = Text(key))
        value = *text;
}

void SettingsReader::Read(const char* key, Vec2& value) const {
    if (auto pair = Pair(key)) value = *pair;
}

void SettingsReader::Read(const char* key, Color& value) const {
    if (auto text = Text(key)) value = ColorHexOr(*text, value, owner_ + " \"" + key + "\"");
}

void SettingsReader::Read(const char* key, SpritePtr& value) const {
    if (auto ref = Text(key)) value = ref->empty() ? nullptr : Resources::LoadSpriteRef(*ref);
}

std::optional<std::string> SettingsReader::Text(const char* key) const {
    const auto* j = Find(key);
    if (!j) return std::nullopt;
    if (j->is_string()) return j->get<std::string>();
    Complain(key, "a text");
    return std::nullopt;
}

std::optional<Vec2> SettingsReader::Pair(const char* key) const {
    const auto* j = Find(key);
    if (!j) return std::nullopt;
    // The size is tested before the elements, because indexing a const JSON array past its end is
    // undefined.
    if (j->is_array() && j->size() == 2 && (*j)[0].is_number() && (*j)[1].is_number())
        return Vec2{(*j)[0].get<float>(), (*j)[1].get<float>()};
    Complain(key, "[x, y]");
    return std::nullopt;
}

}  // namespace engine
