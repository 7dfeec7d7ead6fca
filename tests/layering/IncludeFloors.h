#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace layering {

// One library of the build: its folders (from the repository root) and its height. A file may
// include its own floor's headers and those of any lower floor; floors of the same height are
// neighbours that do not know each other.
struct Floor {
    std::vector<std::string> folders;
    int height;
};

// An `#include "…"` line that points at a higher floor or a neighbour.
struct UpwardInclude {
    std::string file;  // from the repository root
    int line;
    std::string header;  // as written
    std::string str() const { return file + ":" + std::to_string(line) + " includes " + header; }
};

// Reads every `#include "…"` of the sources under the floors' folders and reports the ones that
// point up. A header path is looked up under src/ and then the repository root, as the build does.
class IncludeFloors {
public:
    explicit IncludeFloors(std::vector<Floor> floors) : floors_(std::move(floors)) {}

    // The floors of this repository, lowest first.
    static IncludeFloors Repository();

    std::vector<UpwardInclude> Check(const std::filesystem::path& root) const;

    // The floor a file or header belongs to (the longest folder that holds it), or null.
    const Floor* FloorOf(std::string_view path) const;

private:
    std::vector<Floor> floors_;
};

}  // namespace layering
