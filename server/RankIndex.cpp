/*
 * Keeps members sorted in blocks and finds a rank by adding the sizes of the blocks before the
 * key's own to its place inside that block. Insert, Erase and Ahead go through BlockOf and then
 * PositionIn. blocks_, lastKeys_ and counts_ describe the same blocks in the same order, so a
 * change to one must reach the others, and no block may stay empty because its last entry is read.
 */
#include "server/RankIndex.h"

#include <algorithm>

namespace server {
namespace {
// Blocks are split at twice this size; small enough that moving one is a few microseconds.
constexpr std::size_t kBlock = 1024;
}  // namespace

std::size_t RankIndex::BlockOf(const RankKey& key) const {
    std::size_t lo = 0, hi = blocks_.size();
    while (lo < hi) {
        std::size_t mid = (lo + hi) / 2;
        if (lastKeys_[mid].Before(key))
            lo = mid + 1;
        else
            hi = mid;
    }
    return std::min(lo, blocks_.empty() ? 0 : blocks_.size() - 1);
}

namespace {
// The first entry whose score is not above `score`. Branch-free, with both places the next step
// may look at fetched ahead: the cache misses of a search through a block overlap.
const RankIndex::Entry* FirstNotAbove(const RankIndex::Entry* first, std::size_t n, std::int32_t score) {
    if (n == 0) return first;
    // Each round keeps the answer within first to first + n. With scores 9, 7, 7, 3 and score 7,
    // first[2] and then first[1] are not above 7, so first stays on the 9 and the last line steps
    // past it to index 1.
    while (n > 1) {
        std::size_t half = n / 2;
        __builtin_prefetch(first + half / 2);
        __builtin_prefetch(first + half + half / 2);
        first = first[half].score > score ? first + half : first;
        n -= half;
    }
    return first + (first->score > score);
}
}  // namespace

// Higher scores are ahead and lower ones behind whatever else their keys say: only the members
// with the same score are compared in full.
std::size_t RankIndex::PositionIn(const std::vector<Entry>& block, const RankKey& key) const {
    auto tied = block.begin() + (FirstNotAbove(block.data(), block.size(), key.score) - block.data());
    auto below =
        std::partition_point(tied, block.end(), [&](const Entry& e) { return e.score >= key.score; });
    auto it = std::partition_point(tied, below, [&](const Entry& e) { return keyOf_(e.member).Before(key); });
    return std::size_t(it - block.begin());
}

void RankIndex::RebuildCounts() {
    counts_.assign(blocks_.size() + 1, 0);
    for (std::size_t i = 0; i < blocks_.size(); ++i) {
        std::size_t node = i + 1;
        counts_[node] += std::int64_t(blocks_[i].size());
        // A node passes its finished sum to the next node that covers it, so one pass is enough:
        // node 6 adds into 6 + 2 = 8. Node 0 stays unused.
        std::size_t parent = node + (node & -node);
        if (parent < counts_.size()) counts_[parent] += counts_[node];
    }
}

void RankIndex::AddCount(std::size_t block, int delta) {
    for (std::size_t node = block + 1; node < counts_.size(); node += node & -node) counts_[node] += delta;
}

// Adds up blocks 0 to block - 1; for block 6 that is node 6 (blocks 4 and 5) plus node 4 (blocks 0
// to 3).
std::size_t RankIndex::CountBefore(std::size_t block) const {
    std::int64_t sum = 0;
    for (std::size_t node = block; node > 0; node -= node & -node) sum += counts_[node];
    return std::size_t(sum);
}

void RankIndex::Insert(Member member) {
    RankKey key = keyOf_(member);
    if (blocks_.empty()) return AssignSorted({{member, key.score}});
    std::size_t b = BlockOf(key);
    auto& block = blocks_[b];
    block.insert(block.begin() + std::ptrdiff_t(PositionIn(block, key)), Entry{member, key.score});
    ++size_;
    // A member can land at the end only in the last block, when its key lies behind all stored
    // ones.
    if (block.back().member == member) lastKeys_[b] = key;
    if (block.size() < 2 * kBlock) return AddCount(b, 1);
    std::vector<Entry> upper(block.begin() + kBlock, block.end());
    block.resize(kBlock);
    block.shrink_to_fit();
    // The old last key moves up to b + 1 and stays right for the upper half. block is read before
    // blocks_.insert, which may invalidate the reference.
    lastKeys_.insert(lastKeys_.begin() + std::ptrdiff_t(b), keyOf_(block.back().member));
    blocks_.insert(blocks_.begin() + std::ptrdiff_t(b) + 1, std::move(upper));
    RebuildCounts();
}

void RankIndex::Erase(Member member) {
    if (blocks_.empty()) return;
    // The key must still be the one the member was inserted with, or the search can miss it and
    // leave it in the index.
    RankKey key = keyOf_(member);
    std::size_t b = BlockOf(key);
    auto& block = blocks_[b];
    std::size_t at = PositionIn(block, key);
    if (at == block.size() || block[at].member != member) return;  // not in the index
    block.erase(block.begin() + std::ptrdiff_t(at));
    --size_;
    if (!block.empty()) {
        if (at == block.size()) lastKeys_[b] = keyOf_(block.back().member);
        return AddCount(b, -1);
    }
    blocks_.erase(blocks_.begin() + std::ptrdiff_t(b));
    lastKeys_.erase(lastKeys_.begin() + std::ptrdiff_t(b));
    RebuildCounts();
}

void RankIndex::AssignSorted(const std::vector<Entry>& entries) {
    blocks_.clear();
    // 2500 entries make blocks of 1024, 1024 and 452, which leaves the full ones room before they
    // split.
    for (std::size_t at = 0; at < entries.size(); at += kBlock)
        blocks_.emplace_back(entries.begin() + std::ptrdiff_t(at),
                             entries.begin() + std::ptrdiff_t(std::min(at + kBlock, entries.size())));
    size_ = entries.size();
    lastKeys_.clear();
    for (const auto& block : blocks_) lastKeys_.push_back(keyOf_(block.back().member));
    RebuildCounts();
}

std::size_t RankIndex::Ahead(const RankKey& key) const {
    if (blocks_.empty()) return 0;
    std::size_t b = BlockOf(key);
    return CountBefore(b) + PositionIn(blocks_[b], key);
}

void RankIndex::VisitTop(std::size_t count, const std::function<void(Member)>& visit) const {
    for (const auto& block : blocks_)
        for (const Entry& e : block) {
            if (count-- == 0) return;
            visit(e.member);
        }
}

}  // namespace server
