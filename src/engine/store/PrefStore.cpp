/*
 * Keeps two maps under one mutex: cache_, which gets and sets use at once, and stored_, a copy of
 * what the file holds. A change marks its key in dirty_ (or sets clearAll_) and raises
 * changedSinceTry_. The frame-end hook, Commit or the destructor then leads to WritePending, which
 * hands the marked keys to PrefFile and, on success, brings stored_ level and drops the marks; a
 * failure keeps them. Become records a new status, and WriteNow announces it after releasing the
 * lock.
 */
#include "engine/store/PrefStore.h"

#include <algorithm>
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;
namespace {
// 10 s: no move of the player takes that long, and one stuck in motion must not keep its
// progress off the disk.
constexpr int kMaxHeldFrames = 600;

fs::path DefaultFile() {
    const fs::path& dir = Engine::Current().config().dataDir;
    // An empty data folder gives an empty path, not a bare prefs.sqlite in the working directory.
    return dir.empty() ? fs::path() : dir / "prefs.sqlite";
}

PrefStore::Status AfterOpen(const PrefFile& disk, const PrefFile::Outcome& opened) {
    if (opened.ok()) return {};
    using H = PrefStore::Health;
    return {disk.access() == PrefFile::Access::ReadOnly ? H::ReadOnly : H::Failing, opened.fault,
            opened.reason};
}

std::vector<PrefEntry> Entries(const PrefMap& map) {
    std::vector<PrefEntry> out;
    out.reserve(map.size());
    for (const auto& [key, value] : map) out.push_back({key, value});
    return out;
}
}  // namespace

const char* PrefStore::HealthName(Health health) {
    switch (health) {
        case Health::Ok:
            return "ok";
        case Health::ReadOnly:
            return "read-only";
        case Health::Failing:
            break;
    }
    return "failing";
}

PrefStore::PrefStore() : PrefStore(DefaultFile()) {}

PrefStore::PrefStore(fs::path file) : file_(std::move(file)), engine_(Engine::TryCurrent()) {
    std::error_code ec;
    if (file_.has_parent_path()) fs::create_directories(file_.parent_path(), ec);
    if (ec)
        Log::Warningf("cannot create the folder of the preference store {}: {}", file_.string(),
                      ec.message());
    {
        std::lock_guard lock(mutex_);
        PrefFile::Outcome opened = disk_.Open(file_, stored_);
        cache_ = stored_;
        // The returned status is dropped: no listener can have been set yet.
        Become(AfterOpen(disk_, opened));
    }
    if (engine_) engine_->SetFrameEndHook(this, [this] { OnFrameEnd(); });
}

PrefStore::~PrefStore() {
    // Comes first, since the hook captures this and must not run on a store being torn down.
    if (engine_) engine_->SetFrameEndHook(this, {});
    std::lock_guard lock(mutex_);
    changedSinceTry_ = true;  // the last chance, tried even without a new change
    WritePending();
    // A pending clear counts as one change: two dirty keys and a clear are reported as 3.
    if (!dirty_.empty() || clearAll_)
        Log::Errorf("preference store {}: {} changes could not be saved", file_.string(),
                    dirty_.size() + (clearAll_ ? 1 : 0));
}

// Slots past count_ keep their old strings. With three strings in keys_, the first Add after Clear
// assigns slot 0 and sets count_ to 1; only a fourth distinct key grows the vector.
void PrefStore::DirtyKeys::Add(std::string_view key) {
    if (Has(key)) return;
    if (count_ < keys_.size())
        keys_[count_] = key;
    else
        keys_.emplace_back(key);
    ++count_;
}

bool PrefStore::DirtyKeys::Has(std::string_view key) const {
    return std::find(begin(), end(), key) != end();
}

template <class T, class V>
void PrefStore::Set(std::string_view key, const V& value) {
    std::lock_guard lock(mutex_);
    auto it = cache_.find(key);
    if (it == cache_.end()) {
        cache_.emplace(std::string(key), T(value));
    } else if (T* held = std::get_if<T>(&it->second)) {
        // Setting the value already held marks nothing, so it causes no write.
        if (*held == value) return;
        *held = value;
    } else {
        it->second = T(value);
    }
    dirty_.Add(key);
    changedSinceTry_ = true;
}

void PrefStore::SetInt(std::string_view key, int value) {
    Set<int>(key, value);
}

void PrefStore::SetString(std::string_view key, std::string_view value) {
    Set<std::string>(key, value);
}

int PrefStore::GetInt(std::string_view key, int def) const {
    std::lock_guard lock(mutex_);
    auto it = cache_.find(key);
    // Nothing is converted: a key set to the text "5" gives def here.
    const int* v = it == cache_.end() ? nullptr : std::get_if<int>(&it->second);
    return v ? *v : def;
}

std::string PrefStore::GetString(std::string_view key, const std::string& def) const {
    std::lock_guard lock(mutex_);
    auto it = cache_.find(key);
    const std::string* v = it == cache_.end() ? nullptr : std::get_if<std::string>(&it->second);
    return v ? *v : def;
}

bool PrefStore::HasKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return cache_.count(key) > 0;
}

void PrefStore::DeleteKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    auto it = cache_.find(key);
    if (it == cache_.end()) return;
    cache_.erase(it);
    // Marked dirty but absent from cache_ is how WritePending recognises a deletion.
    dirty_.Add(key);
    changedSinceTry_ = true;
}

void PrefStore::DeleteAll() {
    std::lock_guard lock(mutex_);
    cache_.clear();
    // The clear covers earlier marks: set a, DeleteAll, set b leaves clearAll_ and only b to
    // write.
    dirty_.Clear();
    clearAll_ = true;
    changedSinceTry_ = true;
}

std::vector<PrefEntry> PrefStore::All() const {
    std::lock_guard lock(mutex_);
    return Entries(cache_);
}

std::vector<PrefEntry> PrefStore::Stored() const {
    std::lock_guard lock(mutex_);
    return Entries(stored_);
}

void PrefStore::Commit() {
    if (!Held()) WriteNow();
}

void PrefStore::HoldWhile(const void* owner, std::function<bool()> busy) {
    if (busy)
        holds_[owner] = std::move(busy);
    else
        holds_.erase(owner);
}

PrefStore::Status PrefStore::status() const {
    std::lock_guard lock(mutex_);
    return status_;
}

void PrefStore::SetStatusListener(std::function<void(const Status&)> listener) {
    std::lock_guard lock(mutex_);
    listener_ = std::move(listener);
}

bool PrefStore::Held() const {
    for (const auto& [owner, busy] : holds_)
        if (busy()) return true;
    return false;
}

void PrefStore::OnFrameEnd() {
    if (Held()) {
        // Under a hold, frames 1 to 599 return here; the 600th warns and goes on to write, and the
        // count restarts from 0.
        if (++heldFrames_ < kMaxHeldFrames) return;
        Log::Warningf("preference store: a move has held its changes for {} frames; writing them now",
                      heldFrames_);
    }
    heldFrames_ = 0;
    WriteNow();
}

void PrefStore::WriteNow() {
    std::optional<Status> changed;
    {
        std::lock_guard lock(mutex_);
        changed = WritePending();
    }
    // Runs after the lock is released: mutex_ is not recursive, so a listener calling status()
    // under it would deadlock.
    Announce(changed);
}

std::optional<PrefStore::Status> PrefStore::WritePending() {
    if (!changedSinceTry_) return std::nullopt;
    // Lowered before the attempt, so a failing disk is not tried again every frame; dirty_ and
    // clearAll_ stay set and wait for the next change.
    changedSinceTry_ = false;
    if (dirty_.empty() && !clearAll_) return std::nullopt;
    // A newer version's file stays as that version left it.
    if (status_.fault == PrefFault::NewerVersion) return std::nullopt;
    if (disk_.access() != PrefFile::Access::Writable) {
        PrefFile::Outcome opened = Reattach();
        if (!opened.ok()) return Become(AfterOpen(disk_, opened));
    }
    changes_.clear();
    for (const std::string& key : dirty_) {
        // These pointers lead into dirty_ and cache_, so they hold only while the lock keeps both
        // unchanged. A null value means the key is deleted.
        auto it = cache_.find(key);
        changes_.push_back({&key, it == cache_.end() ? nullptr : &it->second});
    }
    PrefFile::Outcome written = disk_.Write(clearAll_, changes_);
    if (!written.ok()) return Become({Health::Failing, written.fault, written.reason});
    // The clear comes before the keys, so entries set after DeleteAll stay in stored_.
    if (clearAll_) stored_.clear();
    for (const PrefChange& c : changes_) {
        if (c.value)
            stored_.insert_or_assign(*c.key, *c.value);
        else
            stored_.erase(*c.key);
    }
    dirty_.Clear();
    clearAll_ = false;
    return Become({});
}

// Filling cache_ with emplace only closes gaps: a key already there keeps its value. A dirty key
// missing from cache_ was deleted in this session and must not come back from the file, and with a
// clear pending nothing is taken over.
PrefFile::Outcome PrefStore::Reattach() {
    PrefMap loaded;
    PrefFile::Outcome opened = disk_.Open(file_, loaded);
    stored_ = std::move(loaded);
    // What this session never touched comes from the file: it may not have been readable before.
    if (!clearAll_)
        for (const auto& [key, value] : stored_)
            if (!dirty_.Has(key)) cache_.emplace(key, value);
    return opened;
}

std::optional<PrefStore::Status> PrefStore::Become(Status next) {
    // Fault and reason are compared as well as health, so a failure repeated for the same cause is
    // logged and announced once.
    if (next == status_) return std::nullopt;
    const std::string file = file_.string();
    switch (next.health) {
        case Health::Ok:
            Log::Infof("preference store {} is written again; every change kept in memory is on disk", file);
            break;
        case Health::ReadOnly:
            Log::Warningf("preference store {} is read-only ({}); changes are kept in memory {}", file,
                          next.reason,
                          next.fault == PrefFault::NewerVersion ? "for this run only"
                                                                : "and written once it can be written");
            break;
        case Health::Failing:
            Log::Errorf(
                "preference store {} cannot save ({}); changes are kept in memory and written with "
                "the next change that can be",
                file, next.reason);
            break;
    }
    status_ = std::move(next);
    return status_;
}

void PrefStore::Announce(const std::optional<Status>& changed) {
    if (!changed) return;
    std::function<void(const Status&)> listener;
    {
        std::lock_guard lock(mutex_);
        // Calling a copy lets the listener replace itself while it runs.
        listener = listener_;
    }
    if (listener) listener(*changed);
}

}  // namespace engine
