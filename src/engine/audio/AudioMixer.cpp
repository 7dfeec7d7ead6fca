/*
 * Keeps a tree of volume groups, each feeding into its parent, and works out the gain a sound gets
 * from its place in it. Groups sit in one list and refer to their parent by index, with -1 at the
 * root. Named parameters map to the same indices, so setting one changes a single group, and Gain
 * picks that up on its next walk to the root.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include "engine/core/Log.h"

namespace engine {

// Master has to come first, because AddGroup refuses a group whose output does not exist yet.
AudioMixer::AudioMixer() {
    AddGroup("Master", "", "MasterVolume");
    AddGroup("Music", "Master", "MusicVolume");
    AddGroup("Sound", "Master", "SoundVolume");
}

bool AudioMixer::AddGroup(const std::string& name, std::string_view output, const std::string& parameter) {
    int parent = output.empty() ? -1 : FindGroup(output);
    if (HasGroup(name) || (!output.empty() && parent < 0) || parameters_.count(parameter)) {
        Log::Errorf(
            "mixer group \"{}\" (into \"{}\", parameter \"{}\") not added: name or parameter taken, or "
            "output unknown",
            name, output, parameter);
        return false;
    }
    // The parent was found before this group is appended, so its index is lower than the new
    // one's; walks towards the root therefore end.
    groups_.push_back({name, parent, 0});
    if (!parameter.empty()) parameters_[parameter] = int(groups_.size()) - 1;
    return true;
}

bool AudioMixer::SetFloat(std::string_view parameter, float dB) {
    int group = FindParameter(parameter);
    // NaN has to be refused here, since clamp would let it through. Levels out of range are
    // accepted but stored clamped, and GetFloat returns the clamped value.
    if (group < 0 || std::isnan(dB)) {
        Log::Warningf("mixer parameter \"{}\" not set to {}: unknown parameter or not a number", parameter,
                      dB);
        return false;
    }
    groups_[size_t(group)].volumeDb = std::clamp(dB, kSilenceDb, kMaxDb);
    return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& out) const {
    int group = FindParameter(parameter);
    if (group < 0) return false;
    out = groups_[size_t(group)].volumeDb;
    return true;
}

// An unknown group plays at Master's level. Gains multiply on the way up: Music at -20 dB under
// Master at -6 dB gives 0.1 * 0.501, about 0.05, and one silent group on the way makes the result
// 0.
float AudioMixer::Gain(std::string_view group) const {
    int g = FindGroup(group);
    if (g < 0) g = FindGroup("Master");
    float gain = 1;
    for (; g >= 0; g = groups_[size_t(g)].output) gain *= DecibelsToGain(groups_[size_t(g)].volumeDb);
    return gain;
}

std::vector<std::string> AudioMixer::FindMatchingGroups(std::string_view subPath) const {
    std::vector<std::string> out;
    // Matches against the full path, so "Master" finds the groups below it as well, while "Music"
    // finds "Master/Music".
    for (size_t i = 0; i < groups_.size(); ++i)
        if (PathOf(int(i)).find(subPath) != std::string::npos) out.push_back(groups_[i].name);
    return out;
}

// The lowest level gives exactly 0 rather than a faint remainder; 0 dB gives 1 and -20 dB gives
// 0.1.
float AudioMixer::DecibelsToGain(float dB) {
    return dB <= kSilenceDb ? 0.f : std::pow(10.f, dB / 20.f);
}

int AudioMixer::FindGroup(std::string_view name) const {
    auto it = std::find_if(groups_.begin(), groups_.end(), [name](const Group& g) { return g.name == name; });
    return it == groups_.end() ? -1 : int(it - groups_.begin());
}

int AudioMixer::FindParameter(std::string_view parameter) const {
    auto it = parameters_.find(std::string(parameter));
    return it == parameters_.end() ? -1 : it->second;
}

std::string AudioMixer::PathOf(int group) const {
    std::string path = groups_[size_t(group)].name;
    for (int g = groups_[size_t(group)].output; g >= 0; g = groups_[size_t(g)].output)
        path = groups_[size_t(g)].name + "/" + path;
    return path;
}

}  // namespace engine
