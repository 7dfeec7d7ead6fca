#include "server/SqliteWriters.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <thread>

namespace server {

// A process holds one descriptor per lock file: closing any descriptor of a file would drop every
// lock the process holds on it.
struct SqliteWritersEntry {
    int fd = -1;
    std::atomic<int> stores = 0;
    // Until when (steady clock ticks) no other process is known to be there; 0: look again.
    std::atomic<std::chrono::steady_clock::rep> aloneUntil = 0;
};

namespace {
using Entry = SqliteWritersEntry;

using Clock = std::chrono::steady_clock;  // one clock for every process on the machine

// A store that found no other process keeps believing it for this long without looking again;
// a process that joins while another is there waits this long (and a little) before it goes on,
// so that its first write comes after every such belief has run out.
constexpr std::chrono::milliseconds kAloneFor{5};
constexpr std::chrono::milliseconds kJoinWait = kAloneFor + std::chrono::milliseconds(1);

std::mutex& RegistryMutex() {
    static std::mutex mutex;
    return mutex;
}

// std::map: an entry stays where it is while others come and go, so a store may keep a pointer.
std::map<std::string, Entry>& Registry() {
    static std::map<std::string, Entry> registry;
    return registry;
}

flock Byte(short type) {
    flock lock{};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 1;
    return lock;
}

// A lock of this process never conflicts with its own request: what comes back is another's.
bool OthersThere(int fd) {
    flock probe = Byte(F_WRLCK);
    return fcntl(fd, F_GETLK, &probe) != 0 || probe.l_type != F_UNLCK;
}

}  // namespace

std::unique_ptr<SqliteWriters> SqliteWriters::Join(const std::filesystem::path& database) {
    std::error_code ec;
    auto absolute = std::filesystem::weakly_canonical(database, ec);
    std::string key = (ec ? database : absolute).string() + ".writers";
    bool wait = false;
    Entry* joined = nullptr;
    {
        std::lock_guard lock(RegistryMutex());
        Entry& entry = Registry()[key];
        if (entry.stores == 0) {
            entry.fd = open(key.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
            flock shared = Byte(F_RDLCK);
            if (entry.fd < 0 || fcntl(entry.fd, F_SETLKW, &shared) != 0) {
                if (entry.fd >= 0) close(entry.fd);
                Registry().erase(key);
                return nullptr;
            }
            wait = OthersThere(entry.fd);
        }
        ++entry.stores;
        joined = &entry;
    }
    if (wait) std::this_thread::sleep_for(kJoinWait);
    return std::unique_ptr<SqliteWriters>(new SqliteWriters(std::move(key), *joined));
}

SqliteWriters::~SqliteWriters() {
    std::lock_guard lock(RegistryMutex());
    auto it = Registry().find(key_);
    if (it == Registry().end() || --it->second.stores > 0) return;
    close(it->second.fd);
    Registry().erase(it);
}

bool SqliteWriters::Alone() const {
    Entry& entry = entry_;
    if (entry.stores.load() > 1) return false;
    const auto now = Clock::now();
    if (now.time_since_epoch().count() < entry.aloneUntil.load()) return true;
    if (OthersThere(entry.fd)) return false;  // not kept: the next ranking looks again
    entry.aloneUntil = (now + kAloneFor).time_since_epoch().count();
    return true;
}

}  // namespace server
