/*
 * Tests which characters a key may hold and compares a candidate with the stored key without
 * leaving early.
 */
#include "server/AccessKey.h"

#include <algorithm>

namespace server {

bool AccessKey::Valid(std::string_view key) {
    auto alnum = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    };
    return !key.empty() && std::all_of(key.begin(), key.end(), alnum);
}

bool AccessKey::Matches(std::string_view candidate) const {
    unsigned diff = key_.size() == candidate.size() ? 0u : 1u;
    // Differing sizes have already set diff; the index check only keeps reads inside a shorter
    // candidate.
    for (std::size_t i = 0; i < key_.size(); ++i) {
        unsigned char theirs = i < candidate.size() ? static_cast<unsigned char>(candidate[i]) : 0;
        diff |= static_cast<unsigned char>(key_[i]) ^ theirs;
    }
    return diff == 0;
}

}  // namespace server
