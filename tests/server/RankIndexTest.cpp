#include "server/RankIndex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

using server::RankKey;

bool Before(const RankKey& a, const RankKey& b) {
    return std::tuple(-std::int64_t(a.score), a.reached, a.uid) <
           std::tuple(-std::int64_t(b.score), b.reached, b.uid);
}

// Against a plain sorted list, through inserts, moves and removals with many ties.
TEST(RankIndexTest, PositionsAndTopMatchASortedList) {
    std::mt19937 rng(7);
    server::RankIndex index;
    std::vector<RankKey> all;
    for (int uid = 0; uid < 2000; ++uid) {
        RankKey key{int(rng() % 50) + 1, std::int64_t(rng() % 30), uid};  // few scores, few dates: ties
        all.push_back(key);
        index.Insert(key);
    }
    for (int round = 0; round < 500; ++round) {  // players raise their scores or leave
        auto& key = all[rng() % all.size()];
        if (key.score == 0) continue;  // already gone
        index.Erase(key);
        key.score += int(rng() % 5);
        key.reached += 30;
        if (round % 7)
            index.Insert(key);
        else
            key.score = 0;  // left the ranking
    }
    std::erase_if(all, [](const RankKey& k) { return k.score == 0; });
    std::sort(all.begin(), all.end(), Before);
    ASSERT_EQ(index.size(), all.size());
    for (std::size_t i = 0; i < all.size(); i += 37) EXPECT_EQ(index.Ahead(all[i]), i);
    auto top = index.Top(100);
    ASSERT_EQ(top.size(), 100u);
    for (std::size_t i = 0; i < top.size(); ++i) EXPECT_EQ(top[i], all[i].uid);
    EXPECT_EQ(index.Top(all.size() + 10).size(), all.size());
}

}  // namespace
