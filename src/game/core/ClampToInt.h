#pragma once
#include <algorithm>
#include <cstdint>
#include <limits>

namespace Vexbrook {

// Sums and products of stored or fetched numbers are worked out in 64 bits and brought back into
// range, so a damaged or extreme value saturates instead of overflowing.
inline int ClampToInt(int64_t value) {
    return int(std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace Vexbrook
