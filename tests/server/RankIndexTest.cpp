#include "server/RankIndex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

using server::RankKey;

// Against a plain sorted list, through inserts, moves and removals with many ties, over enough
// members that the index splits and drops blocks.
TEST(RankIndexTest, PositionsAndTopMatchASortedList) {
    std::mt19937 rng(7);
    std::vector<RankKey> keys;  // by member
    server::RankIndex index([&keys](server::RankIndex::Member m) { return keys[m]; });
    for (int uid = 0; uid < 20000; ++uid) {
        keys.push_back({int(rng() % 50) + 1, std::int64_t(rng() % 30), uid});  // few scores, few dates: ties
        index.Insert(server::RankIndex::Member(uid));
    }
    for (int round = 0; round < 5000; ++round) {  // players raise their scores or leave
        auto member = server::RankIndex::Member(rng() % keys.size());
        auto& key = keys[member];
        if (key.score == 0) continue;  // already gone
        index.Erase(member);
        key.score += int(rng() % 5);
        key.reached += 30;
        if (round % 7)
            index.Insert(member);
        else
            key.score = 0;  // left the ranking
    }
    std::vector<RankKey> sorted;
    std::copy_if(keys.begin(), keys.end(), std::back_inserter(sorted),
                 [](const RankKey& k) { return k.score; });
    std::sort(sorted.begin(), sorted.end(), [](const RankKey& a, const RankKey& b) { return a.Before(b); });
    ASSERT_EQ(index.size(), sorted.size());
    for (std::size_t i = 0; i < sorted.size(); i += 37) EXPECT_EQ(index.Ahead(sorted[i]), i);
    EXPECT_EQ(index.Ahead({1'000'000, 0, 0}), 0u);
    EXPECT_EQ(index.Ahead({0, 0, 0}), sorted.size());
    std::vector<int> top;
    index.VisitTop(100, [&](server::RankIndex::Member m) { top.push_back(keys[m].uid); });
    ASSERT_EQ(top.size(), 100u);
    for (std::size_t i = 0; i < top.size(); ++i) EXPECT_EQ(top[i], sorted[i].uid);
    std::size_t all = 0;
    index.VisitTop(sorted.size() + 10, [&](server::RankIndex::Member) { ++all; });
    EXPECT_EQ(all, sorted.size());
}

// Sorted in one go, then changed one by one, it agrees with itself built one by one.
TEST(RankIndexTest, AssignedInOrderBehavesLikeInserted) {
    std::vector<RankKey> keys;
    for (int uid = 0; uid < 5000; ++uid) keys.push_back({5000 - uid / 2, uid % 2, uid});
    auto keyOf = [&keys](server::RankIndex::Member m) { return keys[m]; };
    server::RankIndex assigned(keyOf), inserted(keyOf);
    std::vector<server::RankIndex::Entry> order(keys.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = {server::RankIndex::Member(i), keys[i].score};
    assigned.AssignSorted(order);
    for (auto e : order) inserted.Insert(e.member);
    for (auto m : {0u, 1234u, 4999u}) assigned.Erase(m), inserted.Erase(m);
    assigned.Erase(0);  // not in it any more: nothing happens
    ASSERT_EQ(assigned.size(), inserted.size());
    for (const RankKey& k : {keys[1], keys[2500], keys[4998], RankKey{1, 0, 0}})
        EXPECT_EQ(assigned.Ahead(k), inserted.Ahead(k));
}

}  // namespace
