#pragma once
#include <filesystem>
#include <string>

namespace Vexbrook {

class SimReport;

// The report as a picture: a histogram of the runs' scores above the distribution of the highest
// block the runs made, drawn by our own code.
class SimPlot {
public:
    static constexpr int Width = 1000;
    static constexpr int Height = 820;

    // false, with the reason in error, when the picture cannot be written.
    static bool Write(const SimReport& report, const std::filesystem::path& file,
                      const std::filesystem::path& assetsDir, std::string* error);
};

}  // namespace Vexbrook
