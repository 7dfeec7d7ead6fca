#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace services {

// A property value as the analytics services take it: text, 32-bit integer or 32-bit float.
using AnalyticsValue = std::variant<std::string, int32_t, float>;

// Named values in the order they were added; the services keep that order.
using AnalyticsParams = std::vector<std::pair<std::string, AnalyticsValue>>;

}  // namespace services
