#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

// Deployment settings: a JSON object read from the settings file over built-in defaults (each
// getter names its default); an environment variable BRICKMOOR_<KEY> (upper case, other characters
// as '_') overrides the file. A malformed file or value is logged and its defaults are used.
// Values named secret are registered with the log, so they are masked wherever they appear.
class Settings {
public:
    Settings();  // reads Engine::Current().config().settingsFile, if one is set
    explicit Settings(const std::string& fileOrEmpty);

    std::string GetString(const std::string& key, const std::string& def) const;
    int GetInt(const std::string& key, int def) const;
    double GetNumber(const std::string& key, double def) const;
    bool GetBool(const std::string& key, bool def) const;
    // As GetString, and the value is masked in every log line from now on.
    std::string GetSecret(const std::string& key, const std::string& def) const;
    // Overrides a value for this context (tests, demos).
    void Set(const std::string& key, nlohmann::json value) { values_[key] = std::move(value); }

    static std::string EnvName(const std::string& key);

private:
    // The effective value: environment first, then the file; null when neither has it.
    nlohmann::json Lookup(const std::string& key) const;
    nlohmann::json values_ = nlohmann::json::object();
};

}  // namespace engine
