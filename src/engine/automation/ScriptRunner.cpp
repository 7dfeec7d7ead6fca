#include "engine/automation/ScriptRunner.h"

#include <chrono>
#include <cstdio>
#include <thread>
#include "engine/automation/SceneQueries.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/net/Http.h"
#include "engine/store/PrefStore.h"

namespace engine {
namespace {
constexpr int kDefaultIdleMax = 3000;
constexpr const char* kWebRequests = "web requests";
constexpr auto kReplyWait = std::chrono::seconds(30);

// "YYYY-MM-DDTHH:MM:SS"
std::optional<DateTime> ParseDateTime(const std::string& s) {
    DateTime d;
    char tail = 0;
    if (std::sscanf(s.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &d.year, &d.month, &d.day, &d.hour, &d.minute,
                    &d.second, &tail) != 6)
        return std::nullopt;
    if (d.month < 1 || d.month > 12 || d.day < 1 || d.day > 31 || d.hour > 23 || d.minute > 59 ||
        d.second > 60)
        return std::nullopt;
    return d;
}

// What is on disk, once what the game has settled is written: a change that could not be
// written is not shown as stored.
nlohmann::json PrefsJson() {
    auto& store = Engine::Current().Single<PrefStore>();
    store.Commit();
    nlohmann::json out = nlohmann::json::object();
    for (const auto& e : store.Stored()) {
        if (auto* i = std::get_if<int>(&e.value))
            out[e.key] = *i;
        else
            out[e.key] = std::get<std::string>(e.value);
    }
    return out;
}

nlohmann::json LogJson() {
    nlohmann::json out = nlohmann::json::array();
    for (auto& line : Log::TakeLines())
        out.push_back(fmt::format("[{}] {}", Log::LevelName(line.level), line.text));
    return out;
}
}  // namespace

ScriptRunner::ScriptRunner(std::vector<ScriptLine> lines, ScriptHost& host, std::ostream& out)
    : lines_(std::move(lines)), host_(host), out_(out) {}

void ScriptRunner::Fail(int line, const std::string& reason) {
    if (failed()) return;
    errorLine_ = line;
    errorReason_ = reason;
}

void ScriptRunner::Print(const nlohmann::json& line) {
    out_ << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    out_.flush();
}

void ScriptRunner::WaitIdle(int maxFrames) {
    idle_ = true;
    idleMax_ = maxFrames;
    idleFrames_ = 0;
}

bool ScriptRunner::EngineBusy(std::string* why) const {
    Engine& e = Engine::Current();
    // Asked first: a probe may wait for a service's thread, whose answer then waits in the
    // main-thread queue.
    std::string probe = Automation::BusyProbe();
    if (e.input().hasPendingEvents())
        *why = "input";
    else if (e.scenes().busy())
        *why = "scene load";
    else if (e.mainThread().pendingCount() > 0)
        *why = "main-thread tasks";
    else if (auto* http = e.TrySingle<Http>(); http && http->inFlight() > 0)
        *why = "web requests";
    else
        *why = std::move(probe);
    return !why->empty();
}

void ScriptRunner::DragUi(CommandContext& ctx) {
    if (!ctx.ExpectArgs(5, 5)) return;
    std::optional<double> n[4];
    for (size_t i = 0; i < 4; ++i)
        if (!(n[i] = ctx.NumberArg(i))) return;
    auto frames = ctx.IntArg(4);
    if (!frames) return;
    // The release frame carries no drag of its own, so a drag needs a step before it.
    if (*frames < 2) return ctx.Fail("drag-ui takes at least 2 frames");
    Vec2 from{float(*n[0]), float(*n[1])}, to{float(*n[2]), float(*n[3])};
    Engine::Current().input().PointerDown(SceneQueries::CanvasToScreen(from));
    WaitFrames(1);
    Then([this, from, to, steps = *frames] { DragStep(from, to, 1, steps); });
}

void ScriptRunner::DragStep(Vec2 from, Vec2 to, int step, int steps) {
    Input& input = Engine::Current().input();
    Vec2 at = SceneQueries::CanvasToScreen(Vec2::Lerp(from, to, float(step) / float(steps)));
    input.PointerMove(at);
    // The finger lifts on the last step, still moving, as in a flick: the release carries the
    // last step's speed.
    if (step == steps) return input.PointerUp(at);
    WaitFrames(1);
    Then([this, from, to, step, steps] { DragStep(from, to, step + 1, steps); });
}

void ScriptRunner::WaitForReplies() {
    // Sleeps until a reply has been handed to the main thread (it runs in the next frame), or
    // until waiting longer makes no sense; frames then go on as usual.
    Engine& e = Engine::Current();
    auto until = std::chrono::steady_clock::now() + kReplyWait;
    while (e.mainThread().pendingCount() == 0) {
        auto* http = e.TrySingle<Http>();
        if (!http || http->inFlight() == 0 || std::chrono::steady_clock::now() > until) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

bool ScriptRunner::WantsFrame() {
    for (;;) {
        if (failed()) return false;
        if (waitFrames_ > 0) {
            --waitFrames_;
            return true;
        }
        if (idle_) {
            std::string why;
            // Idle means a frame has passed and nothing is in motion any more.
            bool busy = idleFrames_ == 0 || EngineBusy(&why);
            // A reply on its way is waited for in wall time, not frames: how many frames pass
            // would otherwise depend on the machine, and a run would not repeat.
            if (busy && why == kWebRequests) WaitForReplies();
            if (busy) {
                if (++idleFrames_ > idleMax_) {
                    Fail(idleLine_, fmt::format("still busy after {} frames ({})", idleMax_, why));
                    return false;
                }
                return true;
            }
            idle_ = false;
        }
        if (then_) {
            auto fn = std::move(then_);
            then_ = nullptr;
            fn();
            continue;
        }
        if (next_ >= lines_.size()) return false;
        Execute(lines_[next_++]);
    }
}

void ScriptRunner::Execute(const ScriptLine& line) {
    CommandContext ctx(*this, line);
    if (const auto* command = Automation::FindCommand(ctx.name())) {
        (*command)(ctx);
        return;
    }
    if (!RunBuiltin(ctx)) Fail(line.number, fmt::format("unknown command \"{}\"", ctx.name()));
}

bool ScriptRunner::RunBuiltin(CommandContext& ctx) {
    const std::string& cmd = ctx.name();
    Engine& e = Engine::Current();
    if (cmd == "frames") {
        if (!ctx.ExpectArgs(1, 1)) return true;
        if (auto n = ctx.IntArg(0)) {
            if (*n < 0)
                ctx.Fail("frames must not be negative");
            else
                WaitFrames(*n);
        }
    } else if (cmd == "idle") {
        if (!ctx.ExpectArgs(0, 1)) return true;
        int max = kDefaultIdleMax;
        if (ctx.argCount() == 1) {
            auto n = ctx.IntArg(0);
            if (!n) return true;
            max = *n;
        }
        idleLine_ = int(next_ > 0 ? lines_[next_ - 1].number : 0);
        WaitIdle(max);
    } else if (cmd == "touch") {
        if (!ctx.ExpectArgs(3, 3)) return true;
        auto x = ctx.NumberArg(1);
        auto y = x ? ctx.NumberArg(2) : std::nullopt;
        if (!y) return true;
        auto screen = SceneQueries::WorldToScreen({float(*x), float(*y), 0});
        if (!screen) return ctx.Fail("there is no camera to aim a touch with"), true;
        const std::string& phase = ctx.arg(0);
        if (phase == "down")
            e.input().PointerDown(*screen);
        else if (phase == "move")
            e.input().PointerMove(*screen);
        else if (phase == "up")
            e.input().PointerUp(*screen);
        else
            ctx.Fail("touch takes down, move or up");
    } else if (cmd == "tap-ui") {
        if (!ctx.ExpectArgs(2, 2)) return true;
        auto x = ctx.NumberArg(0);
        auto y = x ? ctx.NumberArg(1) : std::nullopt;
        if (!y) return true;
        Vec2 screen = SceneQueries::CanvasToScreen({float(*x), float(*y)});
        e.input().PointerDown(screen);
        WaitFrames(1);
        Then([screen] { Engine::Current().input().PointerUp(screen); });
    } else if (cmd == "drag-ui") {
        DragUi(ctx);
    } else if (cmd == "press") {
        if (!ctx.ExpectArgs(1, 1)) return true;
        std::string error;
        if (!SceneQueries::PressButton(ctx.arg(0), &error)) ctx.Fail(error);
    } else if (cmd == "type") {
        if (!ctx.ExpectArgs(2, 2)) return true;
        std::string error;
        if (!SceneQueries::TypeInto(ctx.arg(0), ctx.arg(1), &error)) ctx.Fail(error);
    } else if (cmd == "clock") {
        if (!ctx.ExpectArgs(1, 2)) return true;
        const std::string& a = ctx.arg(0);
        if (a == "set") {
            if (ctx.argCount() != 2) return ctx.Fail("clock set takes YYYY-MM-DDTHH:MM:SS"), true;
            auto d = ParseDateTime(ctx.arg(1));
            if (!d) return ctx.Fail(fmt::format("\"{}\" is not YYYY-MM-DDTHH:MM:SS", ctx.arg(1))), true;
            e.clock().SetLocal(*d);
        } else if (ctx.argCount() == 1 && (a[0] == '+' || a[0] == '-')) {
            if (auto s = ctx.NumberArg(0)) e.clock().Advance(*s);
        } else {
            ctx.Fail("clock takes +S, -S or set YYYY-MM-DDTHH:MM:SS");
        }
    } else if (cmd == "pref") {
        if (!ctx.ExpectArgs(3, 3)) return true;
        auto& store = e.Single<PrefStore>();
        if (ctx.arg(1) == "int") {
            if (auto v = ctx.IntArg(2)) store.SetInt(ctx.arg(0), *v);
        } else if (ctx.arg(1) == "string") {
            store.SetString(ctx.arg(0), ctx.arg(2));
        } else {
            ctx.Fail("pref takes KEY int|string VALUE");
        }
        store.Commit();
    } else if (cmd == "pref-delete") {
        if (!ctx.ExpectArgs(1, 1)) return true;
        auto& store = e.Single<PrefStore>();
        store.DeleteKey(ctx.arg(0));
        store.Commit();
    } else if (cmd == "restart") {
        if (ctx.ExpectArgs(0, 0)) host_.Restart();
    } else if (cmd == "dump") {
        if (!ctx.ExpectArgs(0, 0)) return true;
        nlohmann::json j = {{"frame", e.time().frameCount},
                            {"scene", e.scenes().activeName()},
                            {"time", e.time().time},
                            {"storage", PrefStore::HealthName(e.Single<PrefStore>().status().health)}};
        j.update(Automation::DumpFields());
        Print(j);
    } else if (cmd == "prefs") {
        if (ctx.ExpectArgs(0, 0)) Print(PrefsJson());
    } else if (cmd == "events") {
        // The analytics service registers its own `events`; without it nothing was sent.
        if (ctx.ExpectArgs(0, 0)) Print(nlohmann::json::array());
    } else if (cmd == "log") {
        if (ctx.ExpectArgs(0, 0)) Print(LogJson());
    } else if (cmd == "screenshot") {
        if (!ctx.ExpectArgs(1, 1)) return true;
        std::string error;
        if (!host_.Screenshot(ctx.arg(0), &error)) ctx.Fail(error);
    } else {
        return false;
    }
    return true;
}

}  // namespace engine
