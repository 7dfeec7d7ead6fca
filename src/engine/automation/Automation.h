#pragma once
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>
#include "engine/automation/ScriptParser.h"

namespace engine {

class Node;
class ScriptRunner;

// What a script command sees: its arguments, and ways to print, fail and let frames pass.
class CommandContext {
public:
    CommandContext(ScriptRunner& runner, const ScriptLine& line) : runner_(runner), line_(line) {}
    const std::string& name() const { return line_.words[0]; }
    size_t argCount() const { return line_.words.size() - 1; }
    const std::string& arg(size_t i) const { return line_.words[i + 1]; }
    // Fails unless the command has between min and max arguments.
    bool ExpectArgs(size_t min, size_t max);
    // Parsed numbers; a bad one fails the command and gives nullopt.
    std::optional<int> IntArg(size_t i);
    std::optional<double> NumberArg(size_t i);

    void Fail(const std::string& reason);
    void Print(const nlohmann::json& line);
    void WaitFrames(int n);
    void WaitIdle(int maxFrames);
    // Runs once the frames asked for have passed.
    void Then(std::function<void()> fn);
    ScriptRunner& runner() { return runner_; }

private:
    ScriptRunner& runner_;
    const ScriptLine& line_;
};

// Process-wide registries through which the game adds its own commands, `dump` fields and the
// counters that keep `idle` waiting.
class Automation {
public:
    using Command = std::function<void(CommandContext&)>;
    static void RegisterCommand(const std::string& name, Command command);
    // Evaluated at each `dump`; a null result leaves the field out, unless keepNull asks for it
    // to be written as null (a field whose absence would read as "not known").
    static void AddDumpField(const std::string& name, std::function<nlohmann::json()> field,
                             bool keepNull = false);
    // `idle` waits while any probe says busy.
    static void AddBusyProbe(const std::string& name, std::function<bool()> busy);
    // Where `press` looks first (the popup on screen); the rest of the scene follows.
    static void SetPressRoots(std::function<std::vector<Node*>()> roots);

    static const Command* FindCommand(const std::string& name);
    static nlohmann::json DumpFields();
    // The name of the first busy probe, empty when all are quiet.
    static std::string BusyProbe();
    static std::vector<Node*> PressRoots();
};

}  // namespace engine
