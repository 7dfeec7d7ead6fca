#pragma once
#include <filesystem>

namespace services {

// On SIGSEGV, SIGABRT, SIGFPE, SIGILL or SIGBUS writes crash-<epoch ms>.txt (signal, time,
// backtrace, and the session so far as a driver script) into a folder, then lets the signal end
// the process as it would have. The handler uses only async-signal-safe calls, on a stack of its
// own (for the installing thread) so that a stack overflow there is reported too.
class CrashHandler {
public:
    // Creates the folder and installs the handler for the whole process (a later call moves the
    // reports to its folder). False, with a log line, when the folder cannot be used.
    static bool Install(const std::filesystem::path& folder);
};

}  // namespace services
