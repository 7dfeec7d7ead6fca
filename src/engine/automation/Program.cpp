/*
 * Runs the game from its options: Run reads the script, settles clock and seed in SetUpDevice,
 * makes a headless or window backend and lets StartContext build the engine, attach the hooks and
 * boot the game. Script and recorder belong to the program rather than to the engine, so they
 * outlive a Restart, which replaces the engine alone. Input and commands are recorded with the
 * frame in which they take effect, so that a replay can put them in the same place.
 */
#include "engine/automation/Program.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include "engine/automation/SessionRecorder.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

namespace engine {
namespace {
// Commands whose effect a recording keeps otherwise (as frames, touches, keys) or that only
// print; every other command a script plays in a recorded window is written as it stands.
const std::set<std::string> kNotRecorded = {"frames", "idle", "touch",      "tap-ui", "drag-ui",
                                            "key",    "text", "app",        "dump",   "prefs",
                                            "events", "log",  "screenshot", "quit"};

// Joins words into one script line, quoting those that would not read back as one plain word: an
// empty one, or one with a blank, a quote, a backslash or a '#'.
std::string Unparse(const std::vector<std::string>& words) {
    std::string line;
    for (const std::string& w : words) {
        if (!line.empty()) line += ' ';
        const bool plain = !w.empty() && w.find_first_of(" \t\"\\#") == std::string::npos;
        line += plain ? w : SessionRecorder::Quote(w);
    }
    return line;
}
}  // namespace

Program::Program(ProgramOptions options, Boot boot) : options_(std::move(options)), boot_(std::move(boot)) {
    if (options_.dataDir.empty()) options_.dataDir = DefaultDataDir();
}

Program::~Program() {
    EndContext();
}

bool Program::SetUpDevice() {
    if (repeatable()) timeZone_ = 0;
    Clock zone;
    zone.SetTimeZoneOffset(timeZone_);
    std::string text = options_.clock;
    if (text.empty() && options_.headless) text = kHeadlessClock;
    if (!text.empty()) {
        auto local = Clock::Parse(text);
        if (!local) {
            std::cerr << "--clock \"" << text << "\" is not YYYY-MM-DDTHH:MM:SS\n";
            return false;
        }
        // The text is local time in the device's zone, while the engine is given UTC.
        clockUtc_ = double(zone.FromLocal(*local));
    } else if (repeatable()) {
        clockUtc_ = zone.NowUtcSeconds();  // the real time, on a whole second
    }
    const int64_t start = clockUtc_ ? int64_t(*clockUtc_) : zone.NowUtc();
    // Zero stands for no seed given; the start time takes its place, so the same start gives the
    // same seed. It is settled before the recorder is made, which is handed the final value.
    if (options_.seed == 0) options_.seed = uint64_t(start);
    recorder_ =
        std::make_unique<SessionRecorder>(options_.record, Clock::Format(zone.ToLocal(start)), options_.seed);
    return true;
}

// Input that arrives between steps takes effect in the next frame: with frameCount at 41 it is
// recorded for 42, but during a step for 41. The engine must exist.
int Program::EffectFrame() const {
    return engine_->time().frameCount + (engine_->stepping() ? 0 : 1);
}

void Program::Record(const std::string& line) {
    if (recorder_ && engine_) recorder_->Add(EffectFrame(), line);
}

void Program::Executing(const ScriptLine& line) {
    if (line.words.empty() || kNotRecorded.count(line.words[0])) return;
    Record(Unparse(line.words));
    // Tells the pointer hook in StartContext that the line just added may have to give way to
    // touches.
    commandRecorded_ = recorder_ && engine_;
}

// Runs input at once during a step and otherwise queues it for the next one. A queued function
// runs later, so it must own what it captures.
void Program::AtFrameEvents(std::function<void()> input) {
    if (engine_->stepping())
        input();
    else
        engine_->QueueFrameInput(std::move(input));
}

void Program::Key(const std::string& name) {
    Record("key " + name);
    // These two edit the focused text and may also go to the game as key presses below, if
    // KeyNamed knows them.
    if (name == "Backspace") EventSystem::current().KeyPress(UiKey::Backspace);
    if (name == "Return") EventSystem::current().KeyPress(UiKey::Return);
    if (auto key = KeyNamed(name)) engine_->input().KeyDown(*key);
}

void Program::Text(const std::string& text) {
    Record("text " + SessionRecorder::Quote(text));
    EventSystem::current().TypeText(text);
}

std::filesystem::path Program::DefaultDataDir() {
    // A variable that is set but empty counts as unset, or the path would start at "brickmoor" in
    // the working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "brickmoor";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local/share/brickmoor";
    return std::filesystem::current_path() / "brickmoor-data";
}

// Without a script this succeeds and leaves lines as they are; "-" reads standard input to its
// end. Failures are printed here, so the caller just stops.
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
    // Only logged: the game still starts.
    if (ec)
        Log::Errorf("data directory \"{}\" cannot be created: {}", options_.dataDir.string(), ec.message());
    EngineConfig config;
    config.dataDir = options_.dataDir;
    config.assetsDir = options_.assetsDir;
    config.settingsFile = options_.settingsFile;
    config.headless = options_.headless;
    config.seed = options_.seed;
    config.repeatable = repeatable();
    config.clockStartUtc = clockUtc_;
    config.timeZoneOffset = timeZone_;
    engine_ = std::make_unique<Engine>(config);
    engine_->input().onPointer = [this](const char* phase, Vec2 screen) {
        // A command that acts through the pointer (a shot) is kept as the touches it made.
        if (commandRecorded_) recorder_->Retract();
        // Cleared after the first pointer event, so the further touches of the same command are
        // added without retracting the ones before them.
        commandRecorded_ = false;
        recorder_->Pointer(EffectFrame(), phase, screen, engine_->screenSize());
    };
    engine_->onApplicationNotice = [this](const char* what, bool on) {
        Record(fmt::format("app {} {}", what, on ? "on" : "off"));
    };
    if (headless_) headless_->Open(*engine_);
    if (window_) {
        window_->Open(*engine_);
        // Typing reaches the focused input field through the event system of the current context,
        // always where a frame takes its events (the window also polls between frames), so that a
        // recording replays it in the same place.
        window_->onTextInput = [this](const std::string& text) {
            AtFrameEvents([this, text] { Text(text); });
        };
        window_->onKey = [this](const std::string& key) { AtFrameEvents([this, key] { Key(key); }); };
    }
    // Comes last, so the game boots with the hooks set and the backend opened on this engine.
    boot_(*engine_);
}

// The backends let go of the engine before it is destroyed. The window is detached rather than
// closed, so that a Restart can open the next engine on the same backend.
void Program::EndContext() {
    if (headless_) headless_->Close();
    if (window_) window_->Detach();
    engine_.reset();
}

void Program::Restart() {
    // The device clock is the device's: a relaunch finds it where it was.
    if (engine_) clockUtc_ = engine_->clock().NowUtcSeconds();
    // The clock had to be read before this, as the engine that keeps it is gone afterwards.
    // StartContext passes the saved time to the new engine as its start.
    EndContext();
    StartContext();
    if (recorder_) recorder_->Relaunched();
}

// The seed takes effect through StartContext, which copies it into the new engine's config.
// SetUpDevice does not run again, so a zero is passed on as it is.
void Program::Reseed(uint64_t seed) {
    options_.seed = seed;
    Restart();
}

// error must not be null, as it is written on failure; it is left alone on success.
bool Program::Screenshot(const std::string& path, std::string* error) {
    bool ok = headless_ ? headless_->Screenshot(path) : window_ && window_->Screenshot(path);
    if (!ok) *error = fmt::format("screenshot \"{}\" could not be written", path);
    return ok;
}

int Program::ReportFailure(const ScriptRunner& runner) {
    std::cerr << "line " << runner.errorLine() << ": " << runner.errorReason() << "\n";
    return 2;
}

// Gives 0 on success, 2 for a script or clock that cannot be used or a script that fails, and 1
// when the window does not open or the recording cannot be finished.
int Program::Run() {
    Log::SetEchoLevel(options_.verbose    ? LogLevel::Debug
                      : options_.headless ? LogLevel::Warning
                                          : LogLevel::Info);
    std::vector<ScriptLine> lines;
    if (!LoadScript(&lines)) return 2;
    if (!SetUpDevice()) return 2;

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
    // The recorder is finished before EndContext because it needs the engine's frame count. It is
    // finished after a failed script too, but its own failure does not replace an earlier status.
    auto finish = [&](int status) {
        if (!options_.record.empty() && !recorder_->Finish(engine_->time().frameCount) && status == 0)
            status = 1;
        EndContext();
        return status;
    };
    if (headless_) {
        while (runner.WantsFrame()) engine_->Step();
        // Reports before finish ends the context.
        return finish(runner.failed() ? ReportFailure(runner) : 0);
    }
    // In the window the script plays at the display's pace and the game stays open after it.
    bool scripted = !options_.script.empty();
    int status = 0;
    // The callback answers false just once at most, when the script has failed or asked to quit.
    // After a script that simply ends, scripted is false and it goes on answering true.
    window_->Run(*engine_, [&] {
        if (!scripted) return true;
        if (runner.WantsFrame()) return true;
        scripted = false;
        if (runner.failed()) status = ReportFailure(runner);
        return !runner.failed() && !runner.quitAsked();
    });
    status = finish(status);
    // finish has only detached the window, so it is closed here, after the engine is gone.
    window_->Close();
    return status;
}

}  // namespace engine
