#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include "engine/automation/ScriptRunner.h"
#include "engine/core/Engine.h"

namespace engine {

class HeadlessBackend;
class SdlBackend;

struct ProgramOptions {
    bool headless = false;
    std::filesystem::path dataDir;  // empty: $XDG_DATA_HOME/brickmoor (or ~/.local/share/brickmoor)
    std::filesystem::path assetsDir;
    std::filesystem::path settingsFile;
    uint64_t seed = 0;
    bool verbose = false;
    std::string script;  // a file, "-" for standard input, empty for none
};

// The game as a program: an engine context on a backend (a window or headless), started by the
// game's boot function, optionally driven by a script. `restart` ends the context and boots a
// fresh one on the same data folder, as a relaunch would; the window stays open across it.
class Program : public ScriptHost {
public:
    using Boot = std::function<void(Engine&)>;
    Program(ProgramOptions options, Boot boot);
    ~Program() override;

    // The exit status: 0, or 2 when the script is malformed or one of its commands failed.
    int Run();

    void Restart() override;
    bool Screenshot(const std::string& path, std::string* error) override;

    static std::filesystem::path DefaultDataDir();

private:
    bool LoadScript(std::vector<ScriptLine>* lines);
    void StartContext();
    void EndContext();
    int ReportFailure(const ScriptRunner& runner);

    ProgramOptions options_;
    Boot boot_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<HeadlessBackend> headless_;
    std::unique_ptr<SdlBackend> window_;
};

}  // namespace engine
