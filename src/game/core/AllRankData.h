#pragma once
#include <string>
#include <utility>
#include <vector>

namespace Vexbrook {

// A ranking as the score server sends it: the best first, and the asking player's own record.
struct AllRankData {
    // The name a new player registers with.
    static constexpr const char* DEFAULT_NAME = "Player";

    // One player's record. A negative uid means "not registered yet"; position is the 1-based
    // rank in the ranking asked for, and -1 in the records the game sends.
    struct RankData {
        int uid = 0;
        std::string uname;
        int best_score_classic = 0;
        int best_score_speed = 0;
        int tournament_score = 0;
        int tournament_score_result = 0;
        int position = 0;

        // Read from a reply: members the reply lacks stay 0 or empty.
        RankData() = default;
        // The records the game posts: the scores it does not mean to change are 0.
        RankData(int uid, std::string uname) : uid(uid), uname(std::move(uname)), position(-1) {}
        RankData(int uid, std::string uname, int bestScoreClassic, int bestScoreSpeed)
            : uid(uid),
              uname(std::move(uname)),
              best_score_classic(bestScoreClassic),
              best_score_speed(bestScoreSpeed),
              position(-1) {}
        RankData(int uid, std::string uname, int tournamentScore)
            : uid(uid), uname(std::move(uname)), tournament_score(tournamentScore), position(-1) {}
        bool operator==(const RankData&) const = default;

        static void Fields(auto& self, auto& field) {
            field("uid", self.uid);
            field("uname", self.uname);
            field("best_score_classic", self.best_score_classic);
            field("best_score_speed", self.best_score_speed);
            field("tournament_score", self.tournament_score);
            field("tournament_score_result", self.tournament_score_result);
            field("position", self.position);
        }
    };

    std::vector<RankData> list;
    std::vector<RankData> my_index;  // the asker's record alone, or empty when the server does not know them
    bool operator==(const AllRankData&) const = default;

    static void Fields(auto& self, auto& field) {
        field("list", self.list);
        field("my_index", self.my_index);
    }
};

}  // namespace Vexbrook
