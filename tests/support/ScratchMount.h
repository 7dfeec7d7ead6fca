#pragma once
#include <cstddef>
#include <filesystem>
#include <string>

namespace testing_support {

// A small file system of its own (tmpfs) mounted at a folder, for tests of a full disk and of a
// read-only folder. Mounting needs the right to (root in a container); without it mounted() is
// false and whyNot() says why, so the test can skip with that message. Unmounted when it goes.
class ScratchMount {
public:
    ScratchMount(std::filesystem::path at, size_t bytes);
    ~ScratchMount();
    ScratchMount(const ScratchMount&) = delete;
    ScratchMount& operator=(const ScratchMount&) = delete;

    bool mounted() const { return mounted_; }
    const std::string& whyNot() const { return whyNot_; }

    // Mounted again read-only, or writable again; false (with a test failure) if that fails.
    bool SetReadOnly(bool readOnly);
    // Takes every free byte with a file of its own; Free gives them back.
    void Fill();
    void Free();

private:
    std::filesystem::path at_;
    size_t bytes_;
    bool mounted_ = false;
    std::string whyNot_;
};

}  // namespace testing_support
