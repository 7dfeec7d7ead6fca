#pragma once
#include <cstddef>
#include <cstdint>
#include <ext/pb_ds/assoc_container.hpp>
#include <ext/pb_ds/tree_policy.hpp>
#include <vector>

namespace server {

// Where a player stands in one column: higher scores first, then who reached the score first,
// then the lower id.
struct RankKey {
    std::int32_t score = 0;
    std::int64_t reached = 0;
    std::int32_t uid = 0;
    bool operator==(const RankKey&) const = default;
};

// One column's order, as an order-statistic tree: a player's position and the top of the list
// cost a logarithm of the number of players, never a scan.
class RankIndex {
public:
    void Insert(const RankKey& key) { tree_.insert(key); }
    void Erase(const RankKey& key) { tree_.erase(key); }
    void Clear() { tree_.clear(); }
    // Replaces the content; inserting in order is several times faster than in arbitrary order.
    void Assign(std::vector<RankKey> keys);
    std::size_t size() const { return tree_.size(); }
    // How many players are ranked ahead of `key`.
    std::size_t Ahead(const RankKey& key) const { return tree_.order_of_key(key); }
    // The ids of the first `count` players, best first.
    std::vector<std::int32_t> Top(std::size_t count) const;

private:
    struct Order {
        bool operator()(const RankKey& a, const RankKey& b) const {
            if (a.score != b.score) return a.score > b.score;
            if (a.reached != b.reached) return a.reached < b.reached;
            return a.uid < b.uid;
        }
    };
    using Tree = __gnu_pbds::tree<RankKey, __gnu_pbds::null_type, Order, __gnu_pbds::rb_tree_tag,
                                  __gnu_pbds::tree_order_statistics_node_update>;
    Tree tree_;
};

}  // namespace server
