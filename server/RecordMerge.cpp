/*
 * Merges a posted record into a copy of the stored one: the name is replaced, higher scores are
 * taken over, and tournament totals are filed by window.
 */
#include "server/RecordMerge.h"

namespace server {

void RecordMerge::Raise(ScoreEntry& entry, std::int32_t posted, std::int64_t version) {
    // An equal score keeps its older version, and so its place among ties.
    if (posted > entry.value) entry = {posted, version};
}

void RecordMerge::PostTotal(PlayerRecord& r, std::int32_t total, std::int64_t version, std::int64_t window) {
    if (r.tournamentWindow != window) {
        // The total of an earlier window is kept aside: it may be the result still on show.
        r.result = r.tournament;
        r.resultWindow = r.tournamentWindow;
        r.tournament = {};
        r.tournamentWindow = window;
    }
    Raise(r.tournament, total, version);
}

PlayerRecord RecordMerge::Apply(PlayerRecord r, const RankData& posted, std::int64_t version,
                                const WindowState& window, std::optional<std::int64_t> openWindow) {
    r.uname = posted.uname;
    Raise(r.classic, posted.best_score_classic, version);
    Raise(r.speed, posted.best_score_speed, version);
    // A posted 0 must not start a new window for the player, and a total counts only while the
    // open window is the stored current one.
    if (posted.tournament_score > 0 && openWindow && *openWindow == window.current)
        PostTotal(r, posted.tournament_score, version, window.current);
    r.version = version;
    return r;
}

}  // namespace server
