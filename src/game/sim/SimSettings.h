#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace Vexbrook {

// The remote-setting values a simulation runs under: a JSON object of keys and values in the
// format of the remote-settings stand-in's file. Unlike the game, which falls back to a setting's
// default when a fetched value does not read, the simulator refuses such a file: a designer
// comparing two files must not be shown the defaults by mistake.
class SimSettings {
public:
    // The registered defaults only.
    SimSettings() = default;
    // nullopt, with the reason in error, for a file that cannot be read, is not a JSON object,
    // names a key that is no remote setting or holds a value its setting cannot use.
    static std::optional<SimSettings> Load(const std::filesystem::path& file, std::string* error);
    static std::optional<SimSettings> Parse(const std::string& text, std::string* error);

    // Registers the defaults with the running context's remote-settings service and makes the
    // values active on top of them.
    void Apply() const;
    const std::map<std::string, std::string>& Values() const { return values; }

private:
    // Empty when text reads as the setting's type, else what is wrong with it.
    static std::string Check(const std::string& key, const std::string& text);

    std::map<std::string, std::string> values;
};

}  // namespace Vexbrook
