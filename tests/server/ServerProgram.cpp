/*
 * Runs the server executable as a child process with its standard output on a pipe, so a test can
 * read it, signal it and wait for its exit. ReadLine and ReadAll both fill buffer_ through
 * ReadSome, so text that arrives after a line is kept for the next call. Once Wait has collected
 * the exit it sets exited_, and from then on no signal is sent, as the system may reuse the pid.
 */
#include "ServerProgram.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>
#include <utility>

extern char** environ;

namespace server_tests {

ServerProgram::ServerProgram(const std::vector<std::string>& args) {
    std::vector<std::string> argv{BRICKMOOR_SERVER_EXE};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargv;
    // Taken only after argv is complete, since a growing vector could move the strings.
    for (auto& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    if (posix_spawn(&pid_, cargv[0], &actions, nullptr, cargv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    // If the parent kept this write end open, reading would never reach the end of output after
    // the child exits.
    close(pipeFds[1]);
    out_ = pipeFds[0];
}

ServerProgram::~ServerProgram() {
    if (pid_ > 0 && !exited_) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (out_ >= 0) close(out_);
}

// False means a timeout, the end of output or an error alike.
bool ServerProgram::ReadSome(std::chrono::milliseconds timeout) {
    pollfd fd{out_, POLLIN, 0};
    if (out_ < 0 || poll(&fd, 1, int(timeout.count())) <= 0) return false;
    char chunk[4096];
    ssize_t n = read(out_, chunk, sizeof(chunk));
    if (n <= 0) return false;
    buffer_.append(chunk, std::size_t(n));
    return true;
}

std::string ServerProgram::ReadLine(std::chrono::milliseconds timeout) {
    auto end = std::chrono::steady_clock::now() + timeout;
    while (buffer_.find('\n') == std::string::npos) {
        // A line may arrive in several pieces, so each wait gets only the time still left.
        auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0 || !ReadSome(left)) return "";
    }
    std::string line = buffer_.substr(0, buffer_.find('\n'));
    buffer_.erase(0, line.size() + 1);
    return line;
}

std::string ServerProgram::ReadAll(std::chrono::milliseconds timeout) {
    auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end &&
           ReadSome(std::chrono::duration_cast<std::chrono::milliseconds>(
               end - std::chrono::steady_clock::now()))) {
    }
    return std::exchange(buffer_, "");
}

void ServerProgram::Signal(int signal) {
    if (pid_ > 0 && !exited_) kill(pid_, signal);
}

int ServerProgram::Wait(std::chrono::milliseconds timeout) {
    auto end = std::chrono::steady_clock::now() + timeout;
    int status = 0;
    while (pid_ > 0 && !exited_) {
        pid_t done = waitpid(pid_, &status, WNOHANG);
        if (done == pid_) {
            exited_ = true;
            // Death by a signal gives 128 plus its number, so SIGKILL, 9, gives 137.
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        if (std::chrono::steady_clock::now() >= end) return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));  // a real process: nothing to step
    }
    return -1;
}

}  // namespace server_tests
