/*
 * Runs a throwaway PostgreSQL server for tests in a temporary folder of its own. Start makes the
 * folder, Init fills it with a cluster, and Launch starts the server on a free port and opens the
 * admin connection that NewDatabase needs. The tools are run as child processes, with their
 * command lines built in one place. The destructor stops the server and removes the folder, and a
 * watcher process does the same if this process dies first.
 */
#include "server/testing/PostgresInstance.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "server/PostgresConnection.h"
#include "server/ServerLog.h"

extern char** environ;

namespace server::testkit {
namespace {
constexpr const char* kUser = "brickmoor";

// Binding to port 0 lets the system choose a free port, which getsockname then reads back. The
// port is free again after the close, so another process may take it before the server does;
// Launch retries for that reason. 0 means none was found.
int FreeLoopbackPort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof(addr);
    int port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&addr), size) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &size) == 0)
        port = ntohs(addr.sin_port);
    close(fd);
    return port;
}

// The account that runs the server when we are root.
const passwd* ServerAccount() {
    // PostgreSQL refuses to run as root. For any other user null means that the tools run under
    // the current account.
    if (geteuid() != 0) return nullptr;
    const passwd* account = getpwnam("postgres");
    return account ? account : getpwnam("nobody");
}

// The last 2000 bytes at most, enough to show why a start failed; a file that cannot be read gives
// an empty text.
std::string Tail(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream all;
    all << in.rdbuf();
    std::string text = all.str();
    return text.size() > 2000 ? text.substr(text.size() - 2000) : text;
}
}  // namespace

std::optional<std::filesystem::path> PostgresInstance::Binaries() {
    std::vector<std::filesystem::path> found;
    std::error_code ec;
    // With the error code passed in, a folder that does not exist gives an empty loop instead of
    // an exception.
    for (const auto& version : std::filesystem::directory_iterator("/usr/lib/postgresql", ec))
        if (std::filesystem::exists(version.path() / "bin" / "initdb"))
            found.push_back(version.path() / "bin");
    if (found.empty()) return std::nullopt;
    // Paths are ordered as text and the last one is taken: with 15 and 16 installed, 16 is used.
    std::sort(found.begin(), found.end());
    return found.back();
}

std::unique_ptr<PostgresInstance> PostgresInstance::Start(const Options& options) {
    auto bin = Binaries();
    if (!bin) {
        ServerLog::Error("postgres: no PostgreSQL binaries under /usr/lib/postgresql");
        return nullptr;
    }
    std::string pattern = (std::filesystem::temp_directory_path() / "brickmoor-pg-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so from here on `pattern` is the name of the
    // real folder.
    if (!mkdtemp(pattern.data())) return nullptr;
    // From here the instance owns the folder: each early return below destroys it, and the
    // destructor cleans up.
    std::unique_ptr<PostgresInstance> instance(new PostgresInstance(*bin, pattern, options));
    if (const passwd* account = ServerAccount()) {
        // mkdtemp gives the folder to its creator alone, so the account that runs the server could
        // not write into it without this.
        if (chown(pattern.c_str(), account->pw_uid, account->pw_gid) != 0) return nullptr;
    }
    if (!instance->Init() || !instance->Launch()) {
        ServerLog::Errorf("postgres: cannot start a server:\n{}", Tail(instance->dir_ / "log"));
        return nullptr;
    }
    return instance;
}

// Builds the full command line, wrappers first. As root with cpus "0-3" it reads: runuser -u
// postgres -- taskset -c 0-3 BIN/pg_ctl and the arguments. The server started by pg_ctl inherits
// the CPU set.
std::vector<std::string> PostgresInstance::Command(const std::string& tool,
                                                   const std::vector<std::string>& args) const {
    std::vector<std::string> argv;
    if (const passwd* account = ServerAccount()) argv = {"runuser", "-u", account->pw_name, "--"};
    if (!options_.cpus.empty()) argv.insert(argv.end(), {"taskset", "-c", options_.cpus});
    argv.push_back((bin_ / tool).string());
    argv.insert(argv.end(), args.begin(), args.end());
    return argv;
}

int PostgresInstance::Run(const std::string& tool, const std::vector<std::string>& args) const {
    std::vector<std::string> argv = Command(tool, args);
    std::vector<char*> cargv;
    // These pointers lead into the strings of `argv`, which must stay unchanged until the spawn.
    for (auto& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, (dir_ / "tools.log").c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                     0644);
    // Comes after the open, so that errors follow the normal output into tools.log.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    // If the spawn fails, this value stays and does not count as a normal exit, so Run returns -1,
    // as it does for a tool killed by a signal.
    int status = -1;
    if (posix_spawnp(&pid, cargv[0], &actions, nullptr, cargv.data(), environ) == 0) waitpid(pid, &status, 0);
    posix_spawn_file_actions_destroy(&actions);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool PostgresInstance::Init() {
    // "trust" lets clients in without a password, which is why Uri carries none. Skipping the sync
    // saves time on data that is thrown away anyway.
    return Run("initdb", {"-D", (dir_ / "data").string(), "-A", "trust", "-U", kUser, "-E", "UTF8",
                          "--locale=C", "--no-sync"}) == 0;
}

bool PostgresInstance::Launch() {
    // The Unix socket goes into the instance's own folder, as the account may lack the right to
    // write to the default one.
    std::string settings = " -k " + dir_.string() + " -c listen_addresses=127.0.0.1 -c max_connections=300";
    if (!options_.durable) settings += " -c fsync=off -c synchronous_commit=off -c full_page_writes=off";
    for (int attempt = 0; attempt < 3 && !running_; ++attempt) {
        port_ = FreeLoopbackPort();
        // With -w pg_ctl returns only when the server is up or has failed, so a zero exit means it
        // can be connected to.
        running_ = Run("pg_ctl", {"-D", (dir_ / "data").string(), "-l", (dir_ / "log").string(), "-w", "-o",
                                  "-p " + std::to_string(port_) + settings, "start"}) == 0;
    }
    if (!running_) return false;
    // The watcher comes before the admin connection, so the running server is already covered if
    // this process dies while connecting.
    Watch();
    admin_ = PostgresConnection::Open(Uri("postgres"));
    return admin_ != nullptr;
}

// A test killed by its runner never reaches the destructor. A small child process waits on a pipe
// that only this process holds open; when it closes, however this process ended, the child stops
// the server and removes its folder.
void PostgresInstance::Watch() {
    std::string script;
    // The script is put together before the fork, because the child may not allocate memory. The
    // quotes keep each word whole for the shell.
    for (const auto& word : Command("pg_ctl", {"-D", (dir_ / "data").string(), "-m", "immediate", "stop"}))
        script += "'" + word + "' ";
    script += ">/dev/null 2>&1; rm -rf '" + dir_.string() + "'";
    int fds[2];
    // Close-on-exec keeps the write end out of the tools started later; a copy held by one of them
    // would keep the watcher waiting after this process is gone.
    if (pipe2(fds, O_CLOEXEC) != 0) return;
    pid_t pid = fork();
    if (pid == 0) {  // only async-signal-safe calls until exec
        // The child must drop its own copy of the write end, or its read would never report the
        // end of the pipe.
        close(fds[1]);
        char byte;
        while (read(fds[0], &byte, 1) > 0) {
        }
        execl("/bin/sh", "sh", "-c", script.c_str(), static_cast<char*>(nullptr));
        // Reached only when the shell cannot be started; _exit leaves without running the parent's
        // exit handlers in the copy.
        _exit(127);
    }
    close(fds[0]);
    if (pid < 0) {
        close(fds[1]);
        return;
    }
    watchPipe_ = fds[1];
    watcher_ = pid;
}

PostgresInstance::~PostgresInstance() {
    // The order matters: the connection closes before its server stops, and the folder goes once
    // the server no longer writes to it. The pipe must be closed before the last wait, since the
    // watcher ends only after that.
    admin_.reset();
    if (running_) Run("pg_ctl", {"-D", (dir_ / "data").string(), "-m", "immediate", "-w", "stop"});
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
    if (watchPipe_ >= 0) close(watchPipe_);  // the watcher finds nothing left to do
    if (watcher_ > 0) waitpid(watcher_, nullptr, 0);
}

std::string PostgresInstance::Uri(const std::string& database) const {
    return "postgresql://" + std::string(kUser) + "@127.0.0.1:" + std::to_string(port_) + "/" + database;
}

std::optional<std::string> PostgresInstance::NewDatabase() {
    // The number is used up even when the creation fails, so a name is not tried twice. It
    // consists of fixed text and digits and needs no quoting in the statement.
    std::string name = "scores_" + std::to_string(++databases_);
    if (!admin_ || !admin_->Script("CREATE DATABASE " + name)) return std::nullopt;
    return Uri(name);
}

}  // namespace server::testkit
