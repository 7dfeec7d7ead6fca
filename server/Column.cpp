/*
 * Maps the score columns to their JSON member names and back, with one switch serving both
 * directions.
 */
#include "server/Column.h"

namespace server {

std::string_view ColumnName(Column column) {
    switch (column) {
        case Column::BestScoreClassic:
            return CLASSIC_COLLUMN_NAME;
        case Column::BestScoreSpeed:
            return SPEED_COLLUMN_NAME;
        case Column::TournamentScore:
            return TOURNAMENT_COLLUMN_NAME;
        case Column::TournamentScoreResult:
            return TOURNAMENT_RESULT_COLLUMN_NAME;
    }
    return CLASSIC_COLLUMN_NAME;
}

std::optional<Column> ColumnFromName(std::string_view name) {
    // The match is exact and case-sensitive; an unknown or empty name gives nullopt.
    for (Column column : kAllColumns)
        if (ColumnName(column) == name) return column;
    return std::nullopt;
}

}  // namespace server
