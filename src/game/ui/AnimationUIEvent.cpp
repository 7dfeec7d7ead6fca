/*
 * Runs keyed handlers from a list that stays put during the run: additions made meanwhile wait in
 * a side list and removals only set a flag, then Compact drops the flagged entries and appends the
 * waiting ones in order.
 */
#include "game/ui/AnimationUIEvent.h"

#include <algorithm>
#include <iterator>

namespace Vexbrook {

template <class List>
auto* AnimationUIEvent::Find(List& list, const void* key) {
    // Flagged entries do not match, so a key removed during a run can subscribe again at once and
    // joins at the end.
    auto it = std::find_if(list.begin(), list.end(), [key](auto& e) { return e.key == key && !e.removed; });
    return it == list.end() ? nullptr : &*it;
}

void AnimationUIEvent::Add(const void* key, Handler handler) {
    if (Find(entries_, key) || Find(added_, key)) return;
    (invoking_ ? added_ : entries_).push_back(Entry{key, std::move(handler)});
}

void AnimationUIEvent::Remove(const void* key) {
    // Only marked: the handler may be running now, or hold the last reference to the caller.
    if (auto* e = Find(entries_, key)) e->removed = true;
    if (auto* e = Find(added_, key)) e->removed = true;
}

bool AnimationUIEvent::Contains(const void* key) const {
    return Find(entries_, key) || Find(added_, key);
}

void AnimationUIEvent::Invoke() {
    // A handler that calls Invoke again is ignored; a nested Compact would move entries under the
    // running loop.
    if (invoking_) return;
    invoking_ = true;
    for (size_t i = 0; i < entries_.size(); ++i)
        if (!entries_[i].removed) entries_[i].handler();
    invoking_ = false;
    // Also drops entries removed between runs, which Remove left flagged.
    Compact();
}

void AnimationUIEvent::Compact() {
    auto gone = [](const Entry& e) { return e.removed; };
    std::erase_if(entries_, gone);
    std::erase_if(added_, gone);
    std::move(added_.begin(), added_.end(), std::back_inserter(entries_));
    added_.clear();
}

}  // namespace Vexbrook
