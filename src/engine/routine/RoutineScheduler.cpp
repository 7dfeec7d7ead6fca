/*
 * Drives coroutines frame by frame. Start runs one to its first wait, the awaitable records that
 * wait through Suspend in the entry on top of stack_, and the two frame passes resume entries
 * whose wait Ready finds over. Ending or stopping marks an entry dead; Sweep moves dead entries to
 * spare_ only when no pass is iterating and no routine is on the stack, so indexes and Entry
 * pointers in use stay valid.
 */
#include "engine/routine/RoutineScheduler.h"

#include <algorithm>
#include <exception>
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

// Swallowing the exception lets the coroutine reach its final suspend, so a parent awaiting it
// goes on as if the child had returned.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Errorf("routine failed: {}", e.what());
    } catch (...) {
        Log::Error("routine failed with an unknown exception");
    }
}

namespace detail {
void SuspendCurrent(std::coroutine_handle<> h, WaitKind kind, double seconds, std::function<bool()> pred,
                    RoutineHandle other) {
    Engine::Current().routines().Suspend(h, kind, seconds, std::move(pred), other);
}
}  // namespace detail

RoutineScheduler::~RoutineScheduler() { entries_.clear(); }

RoutineHandle RoutineScheduler::Start(Component* host, Routine routine) {
    if (!routine.valid() || routine.done()) return {};
    std::unique_ptr<Entry> entry;
    if (spare_.empty()) {
        entry = std::make_unique<Entry>();
    } else {
        entry = std::move(spare_.back());
        spare_.pop_back();
        *entry = Entry{};
    }
    // A reused entry gets a fresh id, so handles to its earlier routine no longer match; counting
    // from 1 leaves 0 for "none".
    entry->id = nextId_++;
    entry->host = host;
    entry->leaf = routine.handle();
    entry->root = std::move(routine);
    Entry* e = entry.get();
    entries_.push_back(std::move(entry));
    RoutineHandle handle{e->id};
    Resume(*e);
    if (e->dead && !e->running && iterating_ == 0) Sweep();
    return IsRunning(handle) ? handle : RoutineHandle{};
}

RoutineScheduler::Entry* RoutineScheduler::Find(RoutineHandle h) const {
    for (auto& e : entries_)
        if (e->id == h.id && !e->dead) return e.get();
    return nullptr;
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const { return handle && Find(handle) != nullptr; }

size_t RoutineScheduler::runningCount() const {
    return size_t(std::count_if(entries_.begin(), entries_.end(), [](auto& e) { return !e->dead; }));
}

size_t RoutineScheduler::runningCount(const Component* host) const {
    return size_t(
        std::count_if(entries_.begin(), entries_.end(), [&](auto& e) { return !e->dead && e->host == host; }));
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (Entry* e = Find(handle)) {
        e->dead = true;
        // A coroutine must not be destroyed while it executes: one that stops itself runs on to
        // its next suspension, and Resume then frees the frame.
        if (!e->running) e->root.Reset();
    }
}

void RoutineScheduler::StopAll(const Component* host) {
    for (auto& e : entries_) {
        if (e->host != host || e->dead) continue;
        e->dead = true;
        // A routine that stops its own host finishes its current step; its frame goes at the sweep.
        if (!e->running) e->root.Reset();
    }
}

void RoutineScheduler::Suspend(std::coroutine_handle<> h, detail::WaitKind kind, double seconds,
                               std::function<bool()> pred, RoutineHandle other) {
    if (stack_.empty()) {
        Log::Error("a routine waited outside the scheduler; start it with StartRoutine");
        return;
    }
    Entry& e = *stack_.back();
    // With nested routines this is the innermost one, so the next resume continues there and not
    // in root.
    e.leaf = h;
    e.kind = kind;
    e.pred = std::move(pred);
    e.other = other;
    e.suspendFrame = time_.frameCount;
    if (kind == detail::WaitKind::Seconds) e.until = time_.time + seconds;
    if (kind == detail::WaitKind::SecondsRealtime) e.until = time_.unscaledTime + seconds;
}

bool RoutineScheduler::Ready(const Entry& e, bool endOfFrame) const {
    using detail::WaitKind;
    if (e.dead || e.running) return false;
    // The frame check below is skipped, so a wait begun earlier in this frame can end in it.
    if (endOfFrame) return e.kind == WaitKind::EndOfFrame;
    if (e.suspendFrame >= time_.frameCount) return false;  // waits last at least until the next frame
    constexpr double kEps = 1e-9;
    switch (e.kind) {
        case WaitKind::NextFrame: return true;
        // The margin absorbs rounding: a 0.5 s wait begun at 10 has until 10.5 and is over at
        // 10.4999999995.
        case WaitKind::Seconds: return time_.time + kEps >= e.until;
        case WaitKind::SecondsRealtime: return time_.unscaledTime + kEps >= e.until;
        case WaitKind::Until: return !e.pred || e.pred();
        case WaitKind::Routine: return !IsRunning(e.other);
        case WaitKind::EndOfFrame:
        case WaitKind::None: return false;
    }
    return false;
}

void RoutineScheduler::Resume(Entry& e) {
    // Cleared before resuming, because the step itself records the next wait; with none recorded
    // the kind stays None and Ready keeps refusing the entry.
    e.kind = detail::WaitKind::None;
    e.pred = nullptr;
    e.running = true;
    // A step may start another routine, which resumes inside it; the stack makes Suspend record
    // the wait for the inner one.
    stack_.push_back(&e);
    e.leaf.resume();
    stack_.pop_back();
    e.running = false;
    if (e.root.done()) e.dead = true;
    if (e.dead) e.root.Reset();
}

void RoutineScheduler::ResumeFrame() {
    // Holds off the sweep, so the first n indexes keep their entries while steps start or stop
    // routines.
    ++iterating_;
    // Routines started during this pass ran up to their first wait already and wait for a later frame.
    for (size_t i = 0, n = entries_.size(); i < n; ++i)
        if (Ready(*entries_[i], false)) Resume(*entries_[i]);
    --iterating_;
    Sweep();
}

void RoutineScheduler::ResumeEndOfFrame() {
    ++iterating_;
    for (size_t i = 0, n = entries_.size(); i < n; ++i)
        if (Ready(*entries_[i], true)) Resume(*entries_[i]);
    --iterating_;
    Sweep();
}

void RoutineScheduler::Sweep() {
    if (iterating_ > 0 || !stack_.empty()) return;
    // Ended entries are kept for the next routines: gameplay starts several on every shot.
    std::erase_if(entries_, [this](std::unique_ptr<Entry>& e) {
        if (!e->dead) return false;
        e->root.Reset();
        // A stopped entry may still hold its predicate; dropping it releases the captures instead
        // of keeping them in spare_.
        e->pred = nullptr;
        spare_.push_back(std::move(e));
        return true;
    });
}

}  // namespace engine
