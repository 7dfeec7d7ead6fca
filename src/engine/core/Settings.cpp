/*
 * Loads a JSON object once and answers typed queries against it, with environment variables
 * consulted anew on each query. The getters share Lookup and treat its null as "not set", which
 * yields the default silently, while a value of the wrong kind also logs a warning. GetInt builds
 * on GetNumber and GetSecret on GetString, so they inherit those conversions.
 */
#include "engine/core/Settings.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

Settings::Settings() : Settings(Engine::Current().config().settingsFile.string()) {}

Settings::Settings(const std::string& file) {
    if (file.empty()) return;
    std::ifstream in(file);
    if (!in) {
        Log::Warningf("settings file \"{}\" cannot be read; using the defaults", file);
        return;
    }
    // The false argument turns parse exceptions off; bad JSON comes back as a discarded value
    // instead.
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::Warningf("settings file \"{}\" is not a JSON object; using the defaults", file);
        return;
    }
    values_ = std::move(j);
}

// "db.port" becomes BRICKMOOR_DB_PORT. Keys that differ only in case or punctuation share one
// variable.
std::string Settings::EnvName(const std::string& key) {
    std::string out = "BRICKMOOR_";
    for (unsigned char c : key) out += std::isalnum(c) ? char(std::toupper(c)) : '_';
    return out;
}

nlohmann::json Settings::Lookup(const std::string& key) const {
    // Checked first, so it also wins over a value given to Set. A variable that is set but empty
    // still counts as present.
    if (const char* env = std::getenv(EnvName(key).c_str())) {
        // Numbers and booleans may come as text; the getters convert.
        return std::string(env);
    }
    auto it = values_.find(key);
    return it == values_.end() ? nlohmann::json() : *it;
}

std::string Settings::GetString(const std::string& key, const std::string& def) const {
    nlohmann::json v = Lookup(key);
    if (v.is_null()) return def;
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number() || v.is_boolean()) return v.dump();
    Log::Warningf("setting \"{}\" is not text; using its default", key);
    return def;
}

double Settings::GetNumber(const std::string& key, double def) const {
    nlohmann::json v = Lookup(key);
    if (v.is_null()) return def;
    if (v.is_number()) return v.get<double>();
    if (v.is_string()) {
        const std::string s = v.get<std::string>();
        char* end = nullptr;
        double d = std::strtod(s.c_str(), &end);
        // The whole text must be consumed: "2.5" passes, while "12px" stops at the p and falls
        // through to the default.
        if (!s.empty() && end && *end == '\0') return d;
    }
    Log::Warningf("setting \"{}\" is not a number; using its default", key);
    return def;
}

int Settings::GetInt(const std::string& key, int def) const {
    double d = GetNumber(key, def);
    // Written as a negated range test so that NaN, which fails both comparisons, is rejected too.
    // The check also keeps the cast below defined; 2.5 is refused rather than truncated.
    if (!(d >= INT32_MIN && d <= INT32_MAX) || d != std::floor(d)) {
        Log::Warningf("setting \"{}\" is not a whole number in range; using its default", key);
        return def;
    }
    return int(d);
}

bool Settings::GetBool(const std::string& key, bool def) const {
    nlohmann::json v = Lookup(key);
    if (v.is_null()) return def;
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_string()) {
        const std::string s = v.get<std::string>();
        // Matching is exact and case-sensitive, so "True" gives the default.
        if (s == "true" || s == "1") return true;
        if (s == "false" || s == "0") return false;
    }
    if (v.is_number_integer()) return v.get<int64_t>() != 0;
    Log::Warningf("setting \"{}\" is not true or false; using its default", key);
    return def;
}

std::string Settings::GetSecret(const std::string& key, const std::string& def) const {
    std::string v = GetString(key, def);
    // Registered before it is returned, and this includes the default when that is what was used.
    Log::AddSecret(v);
    return v;
}

}  // namespace engine
