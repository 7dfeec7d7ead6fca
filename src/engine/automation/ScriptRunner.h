#pragma once
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>
#include "engine/automation/Automation.h"
#include "engine/automation/ScriptParser.h"
#include "engine/math/Vec.h"

namespace engine {

// What a script drives besides the engine: relaunching the game, drawing a frame to a file, and
// the keys and text a window would pass on.
class ScriptHost {
public:
    virtual ~ScriptHost() = default;
    virtual void Restart() = 0;
    // A relaunch whose random generator starts from seed (a host that keeps no seed just
    // relaunches).
    virtual void Reseed(uint64_t /*seed*/) { Restart(); }
    virtual bool Screenshot(const std::string& path, std::string* error) = 0;
    virtual void Key(const std::string& /*name*/) {}
    virtual void Text(const std::string& /*text*/) {}
    // Told of every command before and after it runs (a session recorder).
    virtual void Executing(const ScriptLine& /*line*/) {}
    virtual void Executed() {}
};

// Runs an automation script a frame at a time: before each frame the host asks WantsFrame(), which
// runs commands until one needs frames to pass. The same runner serves headless runs and the window.
class ScriptRunner {
public:
    ScriptRunner(std::vector<ScriptLine> lines, ScriptHost& host, std::ostream& out);

    // True: step one frame and ask again. False: the script has ended or failed.
    bool WantsFrame();
    bool failed() const { return errorLine_ != 0; }
    // The script asked the game to end (`quit`).
    bool quitAsked() const { return quit_; }
    int errorLine() const { return errorLine_; }
    const std::string& errorReason() const { return errorReason_; }

    // Used by CommandContext.
    void Fail(int line, const std::string& reason);
    void Print(const nlohmann::json& line);
    void WaitFrames(int n) { waitFrames_ += n; }
    void WaitIdle(int maxFrames);
    void Then(std::function<void()> fn) { then_ = std::move(fn); }

    // The runner's own commands (the game registers more through Automation): the name, the
    // argument counts checked before the handler runs, and the arguments in words for errors
    // and listings.
    struct Builtin {
        std::string_view name;
        size_t minArgs, maxArgs;
        std::string_view usage;
        void (*run)(ScriptRunner&, CommandContext&);
    };
    static const std::vector<Builtin>& Builtins();
    static const Builtin* FindBuiltin(std::string_view name);

private:
    void Execute(const ScriptLine& line);
    // "<command> takes <usage>".
    static void FailUsage(CommandContext& ctx);
    void DragUi(CommandContext& ctx);
    void DragStep(Vec2 from, Vec2 to, int step, int steps);
    bool EngineBusy(std::string* why) const;

    std::vector<ScriptLine> lines_;
    size_t next_ = 0;
    ScriptHost& host_;
    std::ostream& out_;
    int waitFrames_ = 0;
    bool idle_ = false;
    int idleMax_ = 0;
    int idleFrames_ = 0;
    int idleLine_ = 0;
    std::function<void()> then_;
    bool quit_ = false;
    int errorLine_ = 0;
    std::string errorReason_;
};

}  // namespace engine
