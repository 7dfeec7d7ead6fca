/*
 * Sends log lines, and the secrets to mask in them, to the sink now installed, or to a
 * standard-error sink built on first use. `Hide` reaches just the sink current at that moment, so
 * a host installs its own before registering secrets.
 */
#include "server/ServerLog.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <vector>

namespace server {
namespace {

// Debug lines are left out on standard error: a standalone server keeps its log for operators.
class StandardErrorSink : public LogSink {
public:
    void Write(LogLevel level, std::string_view text) override {
        if (level == LogLevel::Debug) return;
        static constexpr const char* kNames[] = {"debug", "info", "warning", "error"};
        std::string line(text);
        std::lock_guard lock(mutex_);
        // The search resumes 3 characters on, past the asterisks just put in: a secret that is
        // itself an asterisk would otherwise match them forever.
        for (const std::string& secret : secrets_)
            for (std::size_t at = line.find(secret); at != std::string::npos; at = line.find(secret, at + 3))
                line.replace(at, secret.size(), "***");
        std::fprintf(stderr, "[%s] %s\n", kNames[int(level)], line.c_str());
    }
    void Hide(std::string secret) override {
        std::lock_guard lock(mutex_);
        // An empty secret would match at every position, and masking would never end.
        if (!secret.empty()) secrets_.push_back(std::move(secret));
    }

private:
    std::mutex mutex_;
    std::vector<std::string> secrets_;
};

StandardErrorSink& StandardError() {
    static StandardErrorSink sink;
    return sink;
}

std::atomic<LogSink*> installed{nullptr};

LogSink& Current() {
    LogSink* sink = installed.load(std::memory_order_acquire);
    return sink ? *sink : StandardError();
}

}  // namespace

void ServerLog::Use(LogSink* sink) {
    installed.store(sink, std::memory_order_release);
}

void ServerLog::Write(LogLevel level, std::string_view text) {
    Current().Write(level, text);
}

void ServerLog::Hide(std::string secret) {
    Current().Hide(std::move(secret));
}

}  // namespace server
