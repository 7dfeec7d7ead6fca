#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "server/RankData.h"

namespace server {

// The JSON of the protocol: compact, members in the order the game's client writes them.
class WireFormat {
public:
    static constexpr std::size_t kMaxBodyBytes = 16 * 1024;
    static constexpr std::size_t kMaxNameLength = 32;

    // A posted record, or the reason it is refused. Unknown members are ignored; missing scores
    // count as 0 (which leaves a stored score alone); "uid" and "uname" must be there.
    static std::variant<RankData, std::string> ParsePost(std::string_view body);
    // Letters, digits and spaces, at most kMaxNameLength of them, and not only spaces.
    static bool ValidName(std::string_view name);

    static std::string Write(const RankData& record);
    // One record, written straight from its parts (the four scores in column order).
    static void AppendRecord(std::string& out, std::int32_t uid, std::string_view name,
                             const std::array<std::int32_t, 4>& scores, std::int32_t position);
    static std::string Write(const TournamentTimeData& window);
};

}  // namespace server
