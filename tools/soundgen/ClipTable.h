#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <vector>
#include "Signal.h"

namespace soundgen {

// Every sound the game loads, by resource path, in the order the game loads them.
class ClipTable {
public:
    struct Clip {
        std::string path;  // "Sound/Click Button" is written as <folder>/Sound/Click Button.wav
        std::function<Signal()> make;
    };

    static std::vector<Clip> All();
    // Makes and writes every clip (the music tracks side by side); false, with a message on
    // standard error, when a file cannot be written.
    static bool WriteAll(const std::filesystem::path& folder);
};

}  // namespace soundgen
