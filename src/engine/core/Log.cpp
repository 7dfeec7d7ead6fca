/*
 * Masks, echoes and keeps log lines behind one mutex. Write applies the registered secrets before
 * it echoes or keeps a line; lines kept before AddSecret was called stay as they were. TakeLines
 * empties the store.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <mutex>

namespace engine {
namespace {
constexpr size_t kMaxKeptLines = 20000;

struct LogState {
    std::mutex mutex;
    std::deque<LogLine> lines;
    LogLevel echo = LogLevel::Info;
    std::vector<std::string> secrets;
};

LogState& State() {
    // Created on first use, so static initialisers elsewhere can log.
    static LogState state;
    return state;
}
}  // namespace

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view text) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    std::string line(text);
    for (auto& secret : s.secrets) line = Masked(line, secret);
    if (level >= s.echo) std::fprintf(stderr, "[%s] %s\n", LevelName(level), line.c_str());
    s.lines.push_back({level, std::move(line)});
    // Past 20000 lines the oldest is dropped, so a run that never calls TakeLines stays bounded.
    if (s.lines.size() > kMaxKeptLines) s.lines.pop_front();
}

void Log::SetEchoLevel(LogLevel level) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = level;
}

void Log::AddSecret(std::string secret) {
    if (secret.empty()) return;
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (std::find(s.secrets.begin(), s.secrets.end(), secret) == s.secrets.end())
        s.secrets.push_back(std::move(secret));
}

std::vector<LogLine> Log::TakeLines() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    std::vector<LogLine> out(std::make_move_iterator(s.lines.begin()),
                             std::make_move_iterator(s.lines.end()));
    s.lines.clear();
    return out;
}

std::string Log::Masked(std::string_view text, std::string_view secret) {
    std::string out(text);
    if (secret.empty()) return out;
    // The search goes on after the three asterisks, so a secret of "*" can't match its own mask
    // forever. Masking "abcd" in "key=abcd;abcd" replaces at 4, searches from 7, finds 8 and gives
    // "key=***;***".
    for (size_t pos = out.find(secret); pos != std::string::npos; pos = out.find(secret, pos + 3))
        out.replace(pos, secret.size(), "***");
    return out;
}

}  // namespace engine
