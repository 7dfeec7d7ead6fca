/*
 * Assigns source files to floors by folder and finds quoted includes that reach a higher floor or
 * a neighbour. Check gathers the files under the floors' folders, reads them line by line, and
 * asks FloorOf about both the including file and the header's resolved path.
 */
#include "layering/IncludeFloors.h"

#include <algorithm>
#include <fstream>
#include <regex>

namespace layering {

// Folders listed in one entry may include each other, while separate entries of equal height, such
// as net and audio, may not.
IncludeFloors IncludeFloors::Repository() {
    return IncludeFloors({
        {{"src/engine/core", "src/engine/math", "src/engine/routine", "src/engine/input"}, 0},
        {{"src/engine/store"}, 1},
        {{"src/engine/net"}, 1},
        {{"src/engine/audio"}, 1},
        {{"src/engine/assets", "src/engine/render"}, 1},
        {{"server"}, 1},
        {{"server/testing"}, 2},
        {{"src/engine/ui"}, 2},
        {{"src/engine/backend"}, 3},
        {{"src/engine/automation"}, 4},
        {{"src/services"}, 5},
        {{"src/game/core"}, 6},
        {{"src/game/app"}, 7},
        {{"src/game/ui"}, 8},
        {{"src/game/data"}, 9},
        {{"src/game/ads"}, 10},
        {{"src/game/gameplay"}, 11},
        {{"src/game/effects"}, 12},
        {{"src/game/meta"}, 13},
        {{"src/game/tournament"}, 14},
        {{"src/game/popup"}, 15},
        {{"src/game/startup"}, 16},
        {{"src/game/sim"}, 17},
        {{"src/main.cpp"}, 18},
    });
}

// For "server/testing/Pg.h" both "server" and "server/testing" match, and the longer one wins
// whatever the table's order. The pointer refers into floors_, so it must not outlive this object.
const Floor* IncludeFloors::FloorOf(std::string_view path) const {
    const Floor* best = nullptr;
    size_t bestLength = 0;
    for (const Floor& floor : floors_)
        for (const std::string& folder : floor.folders) {
            // The slash check keeps "src/engine/coreish/X.h" out of "src/engine/core".
            const bool inside = path == folder || (path.starts_with(folder) && path.size() > folder.size() &&
                                                   path[folder.size()] == '/');
            if (inside && folder.size() > bestLength) {
                best = &floor;
                bestLength = folder.size();
            }
        }
    return best;
}

namespace {

bool IsSource(const std::filesystem::path& p) {
    const std::string ext = p.extension().string();
    return ext == ".h" || ext == ".cpp";
}

}  // namespace

std::vector<UpwardInclude> IncludeFloors::Check(const std::filesystem::path& root) const {
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    for (const Floor& floor : floors_)
        for (const std::string& folder : floor.folders) {
            const fs::path top = root / folder;
            // An entry may name a single file, as src/main.cpp does; a path that does not exist
            // adds nothing.
            if (fs::is_regular_file(top)) files.push_back(folder);
            if (!fs::is_directory(top)) continue;
            for (const auto& entry : fs::recursive_directory_iterator(top))
                if (entry.is_regular_file() && IsSource(entry.path()))
                    files.push_back(entry.path().lexically_relative(root).generic_string());
        }
    // Files in server/testing are collected twice, through "server" too. Sorting brings the copies
    // together for unique and fixes the report's order.
    std::sort(files.begin(), files.end());
    files.erase(std::unique(files.begin(), files.end()), files.end());

    static const std::regex includeLine(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::vector<UpwardInclude> upward;
    for (const std::string& file : files) {
        const Floor* from = FloorOf(file);
        std::ifstream in(root / file);
        int number = 0;
        for (std::string line; std::getline(in, line);) {
            ++number;
            std::smatch m;
            if (!std::regex_search(line, m, includeLine)) continue;
            const std::string header = m[1];
            std::string target = "src/" + header;
            if (!fs::exists(root / target)) target = header;
            const Floor* to = FloorOf(target);
            // Floors are compared by address, so an include within one floor passes, as does a
            // header that belongs to none.
            if (!to || to == from) continue;
            // Equal height here means a different floor, so a neighbour is reported: net including
            // audio gives 1 >= 1.
            if (to->height >= from->height) upward.push_back({file, number, header});
        }
    }
    return upward;
}

}  // namespace layering
