#pragma once
#include <string>

namespace Vexbrook {

// A grid cell: column 0 to 4 from the left, row 0 to 6 from the bottom. Compared by value; a
// missing cell is an empty std::optional<Point>.
struct Point {
    int x = 0;
    int y = 0;

    constexpr bool operator==(const Point&) const = default;
    constexpr Point operator+(Point o) const { return {x + o.x, y + o.y}; }
    constexpr Point operator-(Point o) const { return {x - o.x, y - o.y}; }
    // "x-y"
    std::string ToString() const { return std::to_string(x) + "-" + std::to_string(y); }
};

}  // namespace Vexbrook
