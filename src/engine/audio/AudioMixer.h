#pragma once
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

// Named mixer groups, each routed into a parent group, with exposed volume parameters in
// decibels. A sound's gain is the product of its group's gains along the route to "Master".
// By default "Music" and "Sound" route into "Master", with the parameters "MasterVolume",
// "MusicVolume" and "SoundVolume".
class AudioMixer {
public:
    // At or below this level a group is silent.
    static constexpr float kSilenceDb = -80;
    static constexpr float kMaxDb = 20;

    AudioMixer();

    // A new group routed into output (empty: a root), its volume exposed as parameter (empty:
    // none). False with a log line when the name or parameter is taken or the output is unknown.
    bool AddGroup(const std::string& name, std::string_view output, const std::string& parameter);
    bool HasGroup(std::string_view name) const { return FindGroup(name) >= 0; }

    // False for an unknown parameter or a value that is not a number; levels are kept within
    // [kSilenceDb, kMaxDb].
    bool SetFloat(std::string_view parameter, float dB);
    bool GetFloat(std::string_view parameter, float& out) const;

    // The linear gain of a group along its route; an unknown group plays through "Master".
    float Gain(std::string_view group) const;
    // The groups whose path ("Master/Music") contains subPath, in the order they were added.
    std::vector<std::string> FindMatchingGroups(std::string_view subPath) const;

    static float DecibelsToGain(float dB);

private:
    struct Group {
        std::string name;
        int output;  // index of the parent group, -1 for a root
        float volumeDb;
    };
    int FindGroup(std::string_view name) const;
    int FindParameter(std::string_view parameter) const;
    std::string PathOf(int group) const;

    std::vector<Group> groups_;
    std::unordered_map<std::string, int> parameters_;  // parameter name -> group index
};

}  // namespace engine
