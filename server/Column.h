#pragma once
#include <array>
#include <optional>
#include <string_view>

namespace server {

// The score columns a ranking can be asked for; their names are the JSON member names.
enum class Column { BestScoreClassic, BestScoreSpeed, TournamentScore, TournamentScoreResult };

inline constexpr std::array<Column, 4> kAllColumns = {Column::BestScoreClassic, Column::BestScoreSpeed,
                                                      Column::TournamentScore, Column::TournamentScoreResult};

inline constexpr std::string_view CLASSIC_COLLUMN_NAME = "best_score_classic";
inline constexpr std::string_view SPEED_COLLUMN_NAME = "best_score_speed";
inline constexpr std::string_view TOURNAMENT_COLLUMN_NAME = "tournament_score";
inline constexpr std::string_view TOURNAMENT_RESULT_COLLUMN_NAME = "tournament_score_result";

std::string_view ColumnName(Column column);
std::optional<Column> ColumnFromName(std::string_view name);

}  // namespace server
