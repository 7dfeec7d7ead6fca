#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include "engine/automation/ScriptRunner.h"
#include "engine/core/Engine.h"

namespace engine {

class HeadlessBackend;
class SdlBackend;
class SessionRecorder;

struct ProgramOptions {
    bool headless = false;
    std::filesystem::path dataDir;  // empty: $XDG_DATA_HOME/brickmoor (or ~/.local/share/brickmoor)
    std::filesystem::path assetsDir;
    std::filesystem::path settingsFile;
    uint64_t seed = 0;  // 0: from the device clock's start
    bool verbose = false;
    std::string script;  // a file, "-" for standard input, empty for none
    // Where the device clock starts, "YYYY-MM-DDTHH:MM:SS" local time; empty: headless at
    // kHeadlessClock, in a window the real time.
    std::string clock;
    std::filesystem::path record;  // the session is written here as a driver script
};

// The game as a program: an engine context on a backend (a window or headless), started by the
// game's boot function, optionally driven by a script. `restart` ends the context and boots a
// fresh one on the same data folder, as a relaunch would; the window stays open across it, and
// the device clock goes on from where it was.
//
// A headless run, and a recorded one, is repeatable: its frames wait for what they hand to other
// threads, its device clock moves with the frames from a fixed start in UTC, and its seed, when
// none is given, comes from that start.
class Program : public ScriptHost {
public:
    using Boot = std::function<void(Engine&)>;
    // Where a headless device clock starts (UTC) unless --clock says otherwise.
    static constexpr const char* kHeadlessClock = "2026-01-05T09:00:00";

    Program(ProgramOptions options, Boot boot);
    ~Program() override;

    // The exit status: 0, or 2 when the script is malformed or one of its commands failed.
    int Run();

    void Restart() override;
    void Reseed(uint64_t seed) override;
    bool Screenshot(const std::string& path, std::string* error) override;
    void Key(const std::string& name) override;
    void Text(const std::string& text) override;
    void Executing(const ScriptLine& line) override;
    void Executed() override { commandRecorded_ = false; }

    static std::filesystem::path DefaultDataDir();

private:
    bool LoadScript(std::vector<ScriptLine>* lines);
    // The device clock's start and zone, and the seed; false with a message on a bad --clock.
    bool SetUpDevice();
    void StartContext();
    void EndContext();
    int ReportFailure(const ScriptRunner& runner);
    bool repeatable() const { return options_.headless || !options_.record.empty(); }
    // The frame an input arriving now takes effect in.
    int EffectFrame() const;
    void Record(const std::string& line);
    // Runs input now when a frame is taking its events, else when the next one does.
    void AtFrameEvents(std::function<void()> input);

    ProgramOptions options_;
    Boot boot_;
    std::optional<double> clockUtc_;
    std::optional<int> timeZone_;
    std::unique_ptr<SessionRecorder> recorder_;
    // The command running was written to the recording as it stands.
    bool commandRecorded_ = false;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<HeadlessBackend> headless_;
    std::unique_ptr<SdlBackend> window_;
};

}  // namespace engine
