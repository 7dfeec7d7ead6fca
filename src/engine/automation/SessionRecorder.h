#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include "engine/math/Vec.h"

namespace engine {

// Writes a played session as a driver script that replays it headless: the device clock and the
// seed it started with, then every input at the frame it took effect (`frames N` between them),
// and a closing `dump`. Inputs are the pointer (as `touch` lines, in world coordinates), keys and
// typed text, the window's focus and minimising, the screen's size when it is not the headless
// one, and the script commands that act on the game when a script plays in the window.
//
// The script so far is also what a crash report keeps (CrashCopy), so a crash can be replayed.
class SessionRecorder {
public:
    // The script starts with `clock set` and `seed`; file may be empty (kept for crash reports
    // only).
    SessionRecorder(std::filesystem::path file, const std::string& clockText, uint64_t seed);
    ~SessionRecorder();
    SessionRecorder(const SessionRecorder&) = delete;
    SessionRecorder& operator=(const SessionRecorder&) = delete;

    // A line that takes effect in frame effectFrame (counted from the current launch). Lines of
    // one frame keep their order.
    void Add(int effectFrame, const std::string& line);
    // Takes back the line just added (a command found to act through the pointer, which is
    // recorded instead).
    void Retract();
    // A pointer event at screen pixels (phase "down", "move" or "up") on a screen of that size.
    void Pointer(int effectFrame, const char* phase, Vec2 screen, Vec2 screenSize);
    // A relaunch: frames count from 0 again.
    void Relaunched() { cursor_ = 0; }
    // Steps on to frame (the session's last) and dumps; writes the file. False with a log line
    // when it cannot be written.
    bool Finish(int frame);

    const std::string& text() const { return text_; }
    // The script so far, for a crash handler: no allocation, no lock.
    static void CrashCopy(const char** data, size_t* size);

    static std::string Quote(const std::string& word);

private:
    void StepTo(int frames);
    void Append(const std::string& line);

    std::filesystem::path file_;
    std::string text_;
    // Frames the script has stepped since the last launch.
    int cursor_ = 0;
    Vec2 screenSize_;
    size_t lastLineStart_ = 0;
    // Where the last line starts when it is a move, and the frame it takes effect in.
    size_t lastMoveStart_ = std::string::npos;
    int lastMoveFrame_ = -1;
};

}  // namespace engine
