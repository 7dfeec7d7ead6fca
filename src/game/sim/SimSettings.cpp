/*
 * Reads a file of remote-setting values, checks every value against the type its setting is
 * registered with, and makes them active for a run. Load hands the file's text to Parse, which
 * turns each JSON member into text and passes it to Check. The first fault ends the reading and no
 * settings are returned, so values only ever holds entries that passed. Apply then works on the
 * services of the engine that is current when it is called.
 */
#include "game/sim/SimSettings.h"

#include <fmt/format.h>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include "game/data/RemoteConfigHelper.h"
#include "services/cloud/RemoteSettings.h"

namespace Vexbrook {
namespace {
using Type = RemoteConfigHelper::Type;

std::string Trimmed(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

bool IsInt(const std::string& text) {
    std::string t = Trimmed(text);
    // from_chars does not take a leading plus sign, so it is removed first. Text left over, as in
    // "12a" or "1.5", and numbers too large for an int, as in "3000000000", are refused.
    if (!t.empty() && t.front() == '+') t.erase(0, 1);
    int v = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    return !t.empty() && ec == std::errc() && end == t.data() + t.size();
}

// The game reads an int list as the numbers of a JSON array written around the text.
std::optional<size_t> IntListCount(const std::string& text) {
    // Passing false makes bad text give a discarded value instead of an exception, and that is no
    // array. "1,2,3" counts 3, empty text counts 0 and "1,,2" is refused.
    const nlohmann::json list = nlohmann::json::parse("[" + text + "]", nullptr, false);
    if (!list.is_array()) return std::nullopt;
    for (const auto& n : list) {
        if (!n.is_number_integer()) return std::nullopt;
        const auto v = n.get<int64_t>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
    }
    return list.size();
}

bool IsFloat(const std::string& text) {
    const std::string t = Trimmed(text);
    char* end = nullptr;
    const double d = std::strtod(t.c_str(), &end);
    // The whole text must be used up, so "1.5x" fails, and the finite test turns away "nan", "inf"
    // and overflows such as "1e999".
    return !t.empty() && end == t.c_str() + t.size() && std::isfinite(d);
}

// Letter case and outer blanks do not matter: " TRUE " and "1" pass, "yes" and "2" do not.
bool IsBool(const std::string& text) {
    std::string t = Trimmed(text);
    for (char& c : t) c = char(std::tolower(static_cast<unsigned char>(c)));
    return t == "true" || t == "false" || t == "1" || t == "0";
}

// The value as the stand-in keeps it: text as it is, numbers and true or false as written.
std::optional<std::string> TextOf(const nlohmann::json& value) {
    // A string is taken without its JSON quotes, which dump would add. A JSON 5.0 dumps as "5.0"
    // and so fails a whole-number setting, and an array is refused: a list has to be written as
    // text.
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number() || value.is_boolean()) return value.dump();
    return std::nullopt;
}
}  // namespace

std::optional<SimSettings> SimSettings::Load(const std::filesystem::path& file, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        *error = fmt::format("remote settings \"{}\" cannot be read", file.string());
        return std::nullopt;
    }
    auto settings = Parse(std::string(std::istreambuf_iterator<char>(in), {}), error);
    // Parse knows nothing of the file, so its name is put in front of the reason here. The error
    // pointer must not be null.
    if (!settings) *error = fmt::format("remote settings \"{}\": {}", file.string(), *error);
    return settings;
}

std::optional<SimSettings> SimSettings::Parse(const std::string& text, std::string* error) {
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object()) {
        *error = "not a JSON object of setting names and values";
        return std::nullopt;
    }
    SimSettings settings;
    for (const auto& [key, value] : doc.items()) {
        auto valueText = TextOf(value);
        std::string fault =
            valueText ? Check(key, *valueText) : "holds neither text, a number nor true or false";
        if (!fault.empty()) {
            *error = fmt::format("\"{}\" {}", key, fault);
            return std::nullopt;
        }
        settings.values[key] = *valueText;
    }
    return settings;
}

std::string SimSettings::Check(const std::string& key, const std::string& text) {
    const RemoteConfigHelper::Setting* setting = RemoteConfigHelper::Find(key);
    if (!setting) return "is not one of the game's remote settings";
    switch (setting->type) {
        case Type::Int:
            return IsInt(text) ? "" : fmt::format("must be a whole number, not \"{}\"", text);
        case Type::IntList: {
            auto count = IntListCount(text);
            if (!count) return fmt::format("must be whole numbers separated by commas, not \"{}\"", text);
            // Only too few numbers are a fault: with a minCount of 3, "1,2" is refused while
            // "1,2,3,4" passes.
            if (*count < setting->minCount)
                return fmt::format("needs at least {} numbers, not \"{}\"", setting->minCount, text);
            return "";
        }
        case Type::Float:
            return IsFloat(text) ? "" : fmt::format("must be a number, not \"{}\"", text);
        case Type::Bool:
            return IsBool(text) ? "" : fmt::format("must be true or false, not \"{}\"", text);
    }
    return "";
}

void SimSettings::Apply() const {
    // The defaults go in first so that settings the file does not name have a value too.
    RemoteConfigHelper::SetDefaultValues();
    services::RemoteSettings& service = services::RemoteSettings::Instance();
    for (const auto& [key, text] : values) service.SetActiveValue(key, text);
}

}  // namespace Vexbrook
