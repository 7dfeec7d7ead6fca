/*
 * Mounts a small tmpfs at a folder and can make it read-only, fill it up or empty it again. A
 * failed mount is kept as a message, not raised as an error, so callers check mounted() first.
 */
#include "support/ScratchMount.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <vector>

namespace testing_support {
namespace {
constexpr const char* kFiller = ".filler";

std::string Options(size_t bytes) {
    return "size=" + std::to_string(bytes);
}
}  // namespace

ScratchMount::ScratchMount(std::filesystem::path at, size_t bytes) : at_(std::move(at)), bytes_(bytes) {
    std::filesystem::create_directories(at_);
    if (mount("tmpfs", at_.c_str(), "tmpfs", 0, Options(bytes_).c_str()) != 0) {
        whyNot_ = std::string("cannot mount a small tmpfs here (") + std::strerror(errno) +
                  "): this test needs the right to mount, as root in a container has";
        return;
    }
    mounted_ = true;
}

ScratchMount::~ScratchMount() {
    // Lazily: the code under test may still hold files open in it.
    if (mounted_) umount2(at_.c_str(), MNT_DETACH);
}

bool ScratchMount::SetReadOnly(bool readOnly) {
    // MS_REMOUNT changes the flags of the existing mount and keeps its files; leaving out
    // MS_RDONLY makes it writable again.
    unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
    if (mount("tmpfs", at_.c_str(), "tmpfs", flags, Options(bytes_).c_str()) == 0) return true;
    ADD_FAILURE() << "cannot remount " << at_ << (readOnly ? " read-only: " : " writable: ")
                  << std::strerror(errno);
    return false;
}

// Needs mounted() to be true, since the loop ends only when a write fails. Append mode lets a
// second call continue the same file.
void ScratchMount::Fill() {
    std::ofstream out(at_ / kFiller, std::ios::binary | std::ios::app);
    const std::vector<char> block(512, 'f');
    // Unbuffered, so that the last blocks that fit are taken too.
    out.rdbuf()->pubsetbuf(nullptr, 0);
    while (out.write(block.data(), std::streamsize(block.size()))) {
    }
}

void ScratchMount::Free() {
    // Removing a file that does not exist is no error, so Free may come without Fill.
    std::filesystem::remove(at_ / kFiller);
}

}  // namespace testing_support
