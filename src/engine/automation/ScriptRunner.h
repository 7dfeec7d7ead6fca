#pragma once
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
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

private:
    void Execute(const ScriptLine& line);
    bool RunBuiltin(CommandContext& ctx);
    // drag-ui X1 Y1 X2 Y2 FRAMES: the pointer goes down at the first canvas point and moves to
    // the second in FRAMES steps of one frame each, lifting on the last step.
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
