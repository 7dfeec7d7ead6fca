/*
 * Holds the commands, dump fields, busy probes and press roots a script run draws on, and carries
 * out what a command asks of its CommandContext. The context checks and parses arguments itself
 * and passes failures, output and waits on to the ScriptRunner. Registering a name a second time
 * replaces the earlier entry.
 */
#include "engine/automation/Automation.h"

#include <fmt/format.h>
#include <cmath>
#include <cstdint>
#include "engine/automation/ScriptRunner.h"

namespace engine {
namespace {
struct Registry {
    std::map<std::string, Automation::Command> commands;
    struct DumpField {
        std::string name;
        std::function<nlohmann::json()> value;
        bool keepNull;
    };
    std::vector<DumpField> dumpFields;
    std::vector<std::pair<std::string, std::function<bool()>>> probes;
    std::function<std::vector<Node*>()> pressRoots;
};
// Built at first use, so code that registers during static initialisation finds it ready.
Registry& Reg() {
    static Registry r;
    return r;
}
}  // namespace

// Reports the failure itself, so a command need only return when this is false.
bool CommandContext::ExpectArgs(size_t min, size_t max) {
    if (argCount() >= min && argCount() <= max) return true;
    Fail(min == max ? fmt::format("{} takes {} argument(s)", name(), min)
                    : fmt::format("{} takes {} to {} arguments", name(), min, max));
    return false;
}

std::optional<int> CommandContext::IntArg(size_t i) {
    const std::string& s = arg(i);
    try {
        size_t used = 0;
        long v = std::stol(s, &used);
        // stol stops at the first character it cannot use, so used must reach the end: "12x" uses
        // 2 of 3 characters and fails. The range test matters where long is wider than int.
        if (used == s.size() && v >= INT32_MIN && v <= INT32_MAX) return int(v);
    } catch (...) {
    }
    Fail(fmt::format("\"{}\" is not a whole number", s));
    return std::nullopt;
}

std::optional<double> CommandContext::NumberArg(size_t i) {
    const std::string& s = arg(i);
    try {
        size_t used = 0;
        double v = std::stod(s, &used);
        // stod also accepts "inf" and "nan", which isfinite turns away.
        if (used == s.size() && std::isfinite(v)) return v;
    } catch (...) {
    }
    Fail(fmt::format("\"{}\" is not a number", s));
    return std::nullopt;
}

void CommandContext::Fail(const std::string& reason) {
    runner_.Fail(line_.number, reason);
}
void CommandContext::Print(const nlohmann::json& line) {
    runner_.Print(line);
}
void CommandContext::WaitFrames(int n) {
    runner_.WaitFrames(n);
}
void CommandContext::WaitIdle(int maxFrames) {
    runner_.WaitIdle(maxFrames);
}
void CommandContext::Then(std::function<void()> fn) {
    runner_.Then(std::move(fn));
}

void Automation::RegisterCommand(const std::string& name, Command command) {
    Reg().commands[name] = std::move(command);
}

void Automation::AddDumpField(const std::string& name, std::function<nlohmann::json()> field, bool keepNull) {
    for (auto& f : Reg().dumpFields)
        if (f.name == name) {
            f = {name, std::move(field), keepNull};
            return;
        }
    Reg().dumpFields.push_back({name, std::move(field), keepNull});
}

void Automation::AddBusyProbe(const std::string& name, std::function<bool()> busy) {
    for (auto& p : Reg().probes)
        if (p.first == name) {
            // Keeps the probe's place in the order in which BusyProbe asks.
            p.second = std::move(busy);
            return;
        }
    Reg().probes.emplace_back(name, std::move(busy));
}

void Automation::SetPressRoots(std::function<std::vector<Node*>()> roots) {
    Reg().pressRoots = std::move(roots);
}

// The pointer stays valid while other commands are added, since std::map does not move its
// entries; registering the same name again replaces the function behind it.
const Automation::Command* Automation::FindCommand(const std::string& name) {
    auto it = Reg().commands.find(name);
    return it == Reg().commands.end() ? nullptr : &it->second;
}

nlohmann::json Automation::DumpFields() {
    nlohmann::json out = nlohmann::json::object();
    for (auto& f : Reg().dumpFields) {
        nlohmann::json v = f.value();
        if (!v.is_null() || f.keepNull) out[f.name] = std::move(v);
    }
    return out;
}

std::string Automation::BusyProbe() {
    // Probes after the first busy one are not called.
    for (auto& [name, busy] : Reg().probes)
        if (busy()) return name;
    return {};
}

std::vector<Node*> Automation::PressRoots() {
    // Calling an empty std::function would throw, so without a registered function the list is
    // empty.
    return Reg().pressRoots ? Reg().pressRoots() : std::vector<Node*>{};
}

}  // namespace engine
