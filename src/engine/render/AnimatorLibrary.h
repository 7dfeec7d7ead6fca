#pragma once
#include <memory>
#include <string>
#include <unordered_map>

namespace engine {

class AnimationClip;
class AnimatorController;

// The animation files of one engine context, each parsed once: clips and controllers under
// <assets>/anim/. Paths are given without the extension; a leading "anim/" is allowed, as
// templates write it ("anim/ButtonShake").
class AnimatorLibrary {
public:
    // nullptr (logged once) when the file is missing or unusable.
    static std::shared_ptr<const AnimationClip> Clip(const std::string& path);
    static std::shared_ptr<const AnimatorController> Controller(const std::string& path);
    // "anim/ui/Shake.json" -> "ui/Shake", the name a clip or controller is known by.
    static std::string Normalize(const std::string& path);

private:
    static AnimatorLibrary& Current();

    std::unordered_map<std::string, std::shared_ptr<const AnimationClip>> clips_;
    std::unordered_map<std::string, std::shared_ptr<const AnimatorController>> controllers_;
};

}  // namespace engine
