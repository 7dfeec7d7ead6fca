#include "engine/automation/Program.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Log.h"
#include "engine/ui/EventSystem.h"

namespace engine {

Program::Program(ProgramOptions options, Boot boot) : options_(std::move(options)), boot_(std::move(boot)) {
    if (options_.dataDir.empty()) options_.dataDir = DefaultDataDir();
}

Program::~Program() {
    EndContext();
}

std::filesystem::path Program::DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "brickmoor";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local/share/brickmoor";
    return std::filesystem::current_path() / "brickmoor-data";
}

bool Program::LoadScript(std::vector<ScriptLine>* lines) {
    if (options_.script.empty()) return true;
    std::string text;
    if (options_.script == "-") {
        std::ostringstream ss;
        ss << std::cin.rdbuf();
        text = ss.str();
    } else {
        std::ifstream in(options_.script, std::ios::binary);
        if (!in) {
            std::cerr << "script \"" << options_.script << "\" cannot be read\n";
            return false;
        }
        std::ostringstream ss;
        ss << in.rdbuf();
        text = ss.str();
    }
    int badLine = 0;
    std::string error;
    *lines = ScriptParser::Parse(text, &badLine, &error);
    if (badLine != 0) {
        std::cerr << "line " << badLine << ": " << error << "\n";
        return false;
    }
    return true;
}

void Program::StartContext() {
    std::error_code ec;
    std::filesystem::create_directories(options_.dataDir, ec);
    if (ec)
        Log::Errorf("data directory \"{}\" cannot be created: {}", options_.dataDir.string(), ec.message());
    EngineConfig config;
    config.dataDir = options_.dataDir;
    config.assetsDir = options_.assetsDir;
    config.settingsFile = options_.settingsFile;
    config.headless = options_.headless;
    config.deferPictures = options_.headless;
    config.seed = options_.seed;
    engine_ = std::make_unique<Engine>(config);
    if (headless_) headless_->Open(*engine_);
    if (window_) {
        window_->Open(*engine_);
        // Typing reaches the focused input field through the event system of the current context.
        window_->onTextInput = [](const std::string& text) { EventSystem::current().TypeText(text); };
        window_->onKey = [](const std::string& key) {
            if (key == "Backspace") EventSystem::current().KeyPress(UiKey::Backspace);
            if (key == "Return") EventSystem::current().KeyPress(UiKey::Return);
        };
    }
    boot_(*engine_);
}

void Program::EndContext() {
    if (headless_) headless_->Close();
    if (window_) window_->Detach();
    engine_.reset();
}

void Program::Restart() {
    EndContext();
    StartContext();
}

bool Program::Screenshot(const std::string& path, std::string* error) {
    bool ok = headless_ ? headless_->Screenshot(path) : window_ && window_->Screenshot(path);
    if (!ok) *error = fmt::format("screenshot \"{}\" could not be written", path);
    return ok;
}

int Program::ReportFailure(const ScriptRunner& runner) {
    std::cerr << "line " << runner.errorLine() << ": " << runner.errorReason() << "\n";
    return 2;
}

int Program::Run() {
    Log::SetEchoLevel(options_.verbose    ? LogLevel::Debug
                      : options_.headless ? LogLevel::Warning
                                          : LogLevel::Info);
    std::vector<ScriptLine> lines;
    if (!LoadScript(&lines)) return 2;

    if (options_.headless)
        headless_ = std::make_unique<HeadlessBackend>();
    else
        window_ = std::make_unique<SdlBackend>();
    StartContext();
    if (window_ && !window_->isOpen()) {
        Log::Error("the window could not be opened; try --headless");
        return 1;
    }

    ScriptRunner runner(std::move(lines), *this, std::cout);
    if (headless_) {
        while (runner.WantsFrame()) engine_->Step();
        int status = runner.failed() ? ReportFailure(runner) : 0;
        EndContext();
        return status;
    }
    // In the window the script plays at the display's pace and the game stays open after it.
    bool scripted = !options_.script.empty();
    int status = 0;
    window_->Run(*engine_, [&] {
        if (!scripted) return true;
        if (runner.WantsFrame()) return true;
        scripted = false;
        if (!runner.failed()) return true;
        status = ReportFailure(runner);
        return false;
    });
    EndContext();
    window_->Close();
    return status;
}

}  // namespace engine
