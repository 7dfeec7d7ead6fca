#include "server/SqliteWriters.h"

#include <fcntl.h>
#include <unistd.h>

#include <map>
#include <mutex>

namespace server {
namespace {

// A process holds one descriptor per lock file: closing any descriptor of a file would drop every
// lock the process holds on it.
struct Entry {
    int fd = -1;
    int stores = 0;
};

std::mutex& RegistryMutex() {
    static std::mutex mutex;
    return mutex;
}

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

}  // namespace

std::unique_ptr<SqliteWriters> SqliteWriters::Join(const std::filesystem::path& database) {
    std::error_code ec;
    auto absolute = std::filesystem::weakly_canonical(database, ec);
    std::string key = (ec ? database : absolute).string() + ".writers";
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
    }
    ++entry.stores;
    return std::unique_ptr<SqliteWriters>(new SqliteWriters(std::move(key)));
}

SqliteWriters::~SqliteWriters() {
    std::lock_guard lock(RegistryMutex());
    auto it = Registry().find(key_);
    if (it == Registry().end() || --it->second.stores > 0) return;
    close(it->second.fd);
    Registry().erase(it);
}

bool SqliteWriters::Alone() const {
    int fd = -1;
    {
        std::lock_guard lock(RegistryMutex());
        const Entry& entry = Registry().at(key_);
        if (entry.stores > 1) return false;
        fd = entry.fd;
    }
    // A lock of this process never conflicts with its own request: what comes back is another's.
    flock probe = Byte(F_WRLCK);
    return fcntl(fd, F_GETLK, &probe) == 0 && probe.l_type == F_UNLCK;
}

}  // namespace server
