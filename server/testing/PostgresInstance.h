#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "server/SqlConnection.h"

namespace server::testkit {

// A throw-away PostgreSQL server for tests and benchmarks: its own cluster in a temporary
// folder, listening on a free loopback port, stopped and removed with this object. Run as root,
// it runs the server as the "postgres" user, since PostgreSQL refuses to run as root.
class PostgresInstance {
public:
    struct Options {
        bool durable = false;  // tests trade the syncs for speed; benchmarks keep them
        std::string cpus;      // run the server on these CPUs only ("0,1"), or anywhere
    };

    // Where initdb and pg_ctl are, or none when PostgreSQL is not installed.
    static std::optional<std::filesystem::path> Binaries();
    // A running server, or none (why is logged).
    static std::unique_ptr<PostgresInstance> Start(const Options& options);
    ~PostgresInstance();

    // The URI of a new, empty database on this server.
    std::optional<std::string> NewDatabase();
    int port() const { return port_; }

private:
    PostgresInstance(std::filesystem::path bin, std::filesystem::path dir, const Options& options)
        : bin_(std::move(bin)), dir_(std::move(dir)), options_(options) {}
    bool Init();
    bool Launch();
    void Watch();
    std::vector<std::string> Command(const std::string& tool, const std::vector<std::string>& args) const;
    int Run(const std::string& tool, const std::vector<std::string>& args) const;
    std::string Uri(const std::string& database) const;

    std::filesystem::path bin_;
    std::filesystem::path dir_;
    Options options_;
    int port_ = 0;
    bool running_ = false;
    int databases_ = 0;
    int watchPipe_ = -1;
    int watcher_ = -1;
    std::unique_ptr<SqlConnection> admin_;
};

}  // namespace server::testkit
