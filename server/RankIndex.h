#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace server {

// Where a player stands in one column: higher scores first, then who reached the score first,
// then the lower id.
struct RankKey {
    std::int32_t score = 0;
    std::int64_t reached = 0;
    std::int32_t uid = 0;
    bool operator==(const RankKey&) const = default;
    bool Before(const RankKey& o) const {
        if (score != o.score) return score > o.score;
        if (reached != o.reached) return reached < o.reached;
        return uid < o.uid;
    }
};

// One column's order over members named by small numbers (the book's slots). It keeps the
// members with their scores, 8 bytes each, in sorted blocks, and asks `keyOf` for a member's full
// key only among equal scores: a position and the top of the list cost a logarithm of the number
// of members, and a position looks at the keys of hardly any other member (each one a likely
// cache miss); an insert or a removal moves at most one block. A member's key must not change
// while it is in the index.
class RankIndex {
public:
    using Member = std::uint32_t;
    using KeyOf = std::function<RankKey(Member)>;
    struct Entry {
        Member member;
        std::int32_t score;  // the member's key's
    };

    explicit RankIndex(KeyOf keyOf) : keyOf_(std::move(keyOf)) {}
    void Insert(Member member);
    void Erase(Member member);
    // Replaces the content with `entries`, already in order.
    void AssignSorted(const std::vector<Entry>& entries);
    std::size_t size() const { return size_; }
    // How many members are ranked ahead of `key`.
    std::size_t Ahead(const RankKey& key) const;
    // The first `count` members, best first, handed to `visit` in order.
    void VisitTop(std::size_t count, const std::function<void(Member)>& visit) const;

private:
    // The first block whose last member is not ahead of `key` (the last block when none is).
    std::size_t BlockOf(const RankKey& key) const;
    std::size_t PositionIn(const std::vector<Entry>& block, const RankKey& key) const;
    void RebuildCounts();
    void AddCount(std::size_t block, int delta);
    std::size_t CountBefore(std::size_t block) const;

    KeyOf keyOf_;
    std::vector<std::vector<Entry>> blocks_;
    // Each block's last key, side by side: finding a block reads them instead of asking for keys
    // scattered over the members.
    std::vector<RankKey> lastKeys_;
    std::vector<std::int64_t> counts_;  // a Fenwick tree of the block sizes
    std::size_t size_ = 0;
};

}  // namespace server
