#pragma once
#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace server_tests {

// The brickmoor-server executable run as a child process, its standard output on a pipe.
class ServerProgram {
public:
    explicit ServerProgram(const std::vector<std::string>& args);
    ~ServerProgram();  // kills it if it still runs

    // The next line of standard output, or "" when none comes in time.
    std::string ReadLine(std::chrono::milliseconds timeout);
    // Everything it writes until it closes its output.
    std::string ReadAll(std::chrono::milliseconds timeout);
    void Signal(int signal);
    // The exit code, or -1 when it did not exit in time.
    int Wait(std::chrono::milliseconds timeout);
    pid_t pid() const { return pid_; }

private:
    bool ReadSome(std::chrono::milliseconds timeout);

    pid_t pid_ = -1;
    int out_ = -1;
    std::string buffer_;
    bool exited_ = false;
};

}  // namespace server_tests
