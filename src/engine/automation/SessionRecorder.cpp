#include "engine/automation/SessionRecorder.h"

#include <fmt/format.h>
#include <atomic>
#include <fstream>
#include "engine/automation/SceneQueries.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
// The recorder's text as a crash handler may read it.
std::atomic<const char*> g_crashData{nullptr};
std::atomic<size_t> g_crashSize{0};
// Room for a long session before the text moves (a crash in the middle of a move loses it).
constexpr size_t kReserve = 1 << 20;
}  // namespace

SessionRecorder::SessionRecorder(std::filesystem::path file, const std::string& clockText, uint64_t seed)
    : file_(std::move(file)), screenSize_(EngineConfig{}.screenSize) {
    text_.reserve(kReserve);
    Append("# A session recorded by brickmoor; replay it with: brickmoor --headless --script FILE");
    Append("clock set " + clockText);
    // A relaunch with the seed; the device clock goes on from where it was set.
    Append(fmt::format("seed {}", seed));
}

SessionRecorder::~SessionRecorder() {
    g_crashData = nullptr;
    g_crashSize = 0;
}

void SessionRecorder::CrashCopy(const char** data, size_t* size) {
    *size = g_crashSize.load();
    *data = g_crashData.load();
}

std::string SessionRecorder::Quote(const std::string& word) {
    std::string out = "\"";
    for (char c : word) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

void SessionRecorder::Append(const std::string& line) {
    text_ += line;
    text_ += '\n';
    g_crashData = text_.data();
    g_crashSize = text_.size();
}

void SessionRecorder::StepTo(int frames) {
    if (frames <= cursor_) return;
    Append(fmt::format("frames {}", frames - cursor_));
    cursor_ = frames;
}

void SessionRecorder::Add(int effectFrame, const std::string& line) {
    // A line run before frame F is stepped takes effect in it.
    StepTo(effectFrame - 1);
    lastLineStart_ = text_.size();
    Append(line);
    lastMoveStart_ = std::string::npos;
}

void SessionRecorder::Retract() {
    text_.resize(lastLineStart_);
    g_crashSize = text_.size();
}

void SessionRecorder::Pointer(int effectFrame, const char* phase, Vec2 screen, Vec2 screenSize) {
    auto world = SceneQueries::ScreenToWorld(screen);
    if (!world) {
        Log::Warningf("recording: a touch at screen ({}, {}) with no camera to aim it is left out", screen.x,
                      screen.y);
        return;
    }
    if (!(screenSize == screenSize_)) {
        screenSize_ = screenSize;
        Add(effectFrame, fmt::format("screen {} {}", screenSize.x, screenSize.y));
    }
    const std::string line = fmt::format("touch {} {} {}", phase, world->x, world->y);
    const bool move = std::string_view(phase) == "move";
    // Moves taken in the same frame merge into the last one, as the input does.
    if (move && lastMoveStart_ != std::string::npos && lastMoveFrame_ == effectFrame) {
        text_.resize(lastMoveStart_);
        Append(line);
        return;
    }
    Add(effectFrame, line);
    if (move) {
        lastMoveStart_ = text_.size() - line.size() - 1;
        lastMoveFrame_ = effectFrame;
    }
}

bool SessionRecorder::Finish(int frame) {
    StepTo(frame);
    Append("dump");
    if (file_.empty()) return true;
    std::ofstream out(file_, std::ios::binary | std::ios::trunc);
    out << text_;
    out.flush();
    if (out) return true;
    Log::Errorf("the recorded session cannot be written to \"{}\"", file_.string());
    return false;
}

}  // namespace engine
