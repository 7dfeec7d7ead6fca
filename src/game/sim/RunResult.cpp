/*
 * Carries one run's result between processes as JSON. A pool worker writes ToJson's object as a
 * single line, and the pool turns that line back into a RunResult with FromJson. Both must use the
 * same keys, because one missing key makes FromJson refuse the whole record.
 */
#include "game/sim/RunResult.h"

namespace Vexbrook {

nlohmann::json RunResult::ToJson() const {
    return {{"index", index},
            {"shots", shots},
            {"frames", frames},
            {"score", score},
            {"highestId", highestId},
            {"earned", earned},
            {"spent", spent},
            {"keys", keys},
            {"piggyCoins", piggyCoins},
            {"revivesOffered", revivesOffered},
            {"revivesTaken", revivesTaken},
            {"end", int(end)},
            {"errors", errors}};
}

std::optional<RunResult> RunResult::FromJson(const nlohmann::json& record) {
    RunResult r;
    // at() throws for a missing key and for a value that is no object, so a failed parse ends up
    // as nullopt too.
    try {
        record.at("index").get_to(r.index);
        record.at("shots").get_to(r.shots);
        record.at("frames").get_to(r.frames);
        record.at("score").get_to(r.score);
        record.at("highestId").get_to(r.highestId);
        record.at("earned").get_to(r.earned);
        record.at("spent").get_to(r.spent);
        record.at("keys").get_to(r.keys);
        record.at("piggyCoins").get_to(r.piggyCoins);
        record.at("revivesOffered").get_to(r.revivesOffered);
        record.at("revivesTaken").get_to(r.revivesTaken);
        const int end = record.at("end").get<int>();
        // Checked before the cast: 3 becomes Crashed, while 4 or -1 is refused.
        if (end < 0 || end >= int(RunEndCount)) return std::nullopt;
        r.end = RunEnd(end);
        record.at("errors").get_to(r.errors);
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
    return r;
}

}  // namespace Vexbrook
