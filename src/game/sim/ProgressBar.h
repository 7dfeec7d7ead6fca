#pragma once
#include <chrono>
#include <cstdio>

namespace Vexbrook {

// A one-line bar of runs done on standard error, redrawn at most ten times a second.
class ProgressBar {
public:
    ProgressBar(std::FILE* out, int total);
    void Update(int done);
    // Draws the final state and ends the line.
    void Finish();

private:
    void Draw(int done);

    std::FILE* out;
    int total;
    int last = -1;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point drawn{};
};

}  // namespace Vexbrook
