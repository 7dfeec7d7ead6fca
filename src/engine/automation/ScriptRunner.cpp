/*
 * Executes a parsed script between the game's frames. WantsFrame is the loop: it spends the frames
 * owed, then an idle wait, then the continuation left by Then, and only after those runs the next
 * line through Execute. Commands do not block; they set waitFrames_, idle_ or then_ and return,
 * and the loop acts on these in this or later calls. The first failure is kept and ends the
 * script. The engine is looked up through Engine::Current() at each use, because a restart
 * replaces it while the runner lives on.
 */
#include "engine/automation/ScriptRunner.h"

#include <charconv>
#include "engine/automation/SceneQueries.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/net/Http.h"
#include "engine/store/PrefStore.h"

namespace engine {
namespace {
constexpr int kDefaultIdleMax = 3000;

// What is on disk, once what the game has settled is written: a change that could not be
// written is not shown as stored.
nlohmann::json PrefsJson() {
    auto& store = Engine::Current().Single<PrefStore>();
    store.Commit();
    nlohmann::json out = nlohmann::json::object();
    for (const auto& e : store.Stored()) {
        // A value is an int or else a string. std::get throws on any other type, so a new one
        // needs its own branch here.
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

// Keeps the first failure, so a later one cannot hide the cause. The line must not be 0, which
// failed() reads as no failure; script lines are numbered from 1.
void ScriptRunner::Fail(int line, const std::string& reason) {
    if (failed()) return;
    errorLine_ = line;
    errorReason_ = reason;
}

// Writes one compact JSON value a line. Bytes that are not valid UTF-8 are replaced, where the
// default handler would throw, and the flush lets a reading process see each line at once.
void ScriptRunner::Print(const nlohmann::json& line) {
    out_ << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    out_.flush();
}

// Only arms the wait; WantsFrame carries it out. A count of 0 there forces one frame to pass
// before the engine is asked whether it is busy.
void ScriptRunner::WaitIdle(int maxFrames) {
    idle_ = true;
    idleMax_ = maxFrames;
    idleFrames_ = 0;
}

// Leaves the first reason that holds in why, or an empty string when the engine is at rest, and
// reads the result off that string. The probe's text is used only when none of the engine's own
// reasons holds.
bool ScriptRunner::EngineBusy(std::string* why) const {
    Engine& e = Engine::Current();
    // Asked first: a probe may wait for a service's thread, whose answer then waits in the
    // main-thread queue.
    std::string probe = Automation::BusyProbe();
    if (e.input().hasPendingEvents())
        *why = "input";
    else if (e.scenes().busy())
        *why = "scene load";
    else if (e.startsDue())
        *why = "starts";
    else if (e.mainThread().pendingCount() > 0)
        *why = "main-thread tasks";
    else if (auto* http = e.TrySingle<Http>(); http && http->inFlight() > 0)
        *why = "web requests";
    else if (SceneQueries::ScrollMoving())
        *why = "scroll views";
    else
        *why = std::move(probe);
    return !why->empty();
}

// The press gets a frame of its own, then each DragStep leaves the next one in then_. With 4
// frames from (0, 0) to (400, 0), the moves go to x 100, 200, 300 and 400, and the pointer lifts
// at 400.
void ScriptRunner::DragUi(CommandContext& ctx) {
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

// Commands that owe no frames run one after another within a single call. After `frames 2`,
// waitFrames_ is 2: this call and the next return true, and the one after that runs the following
// command.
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
            if (busy) {
                // With a limit of 2, two asks return true, and a third that still finds the engine
                // busy fails the script; if it finds the engine at rest, the script goes on.
                if (++idleFrames_ > idleMax_) {
                    Fail(idleLine_, fmt::format("still busy after {} frames ({})", idleMax_, why));
                    return false;
                }
                return true;
            }
            idle_ = false;
        }
        if (then_) {
            // then_ is emptied before the call because the function may set a new one, as DragStep
            // does; clearing it afterwards would drop that step.
            auto fn = std::move(then_);
            then_ = nullptr;
            fn();
            continue;
        }
        if (quit_ || next_ >= lines_.size()) return false;
        Execute(lines_[next_++]);
        // What the command handed to other threads is answered before the next one runs (it may
        // move the clock they read).
        Engine::Current().mainThread().AwaitAnswers();
    }
}

// A command registered through Automation wins over a built-in of the same name. Argument counts
// are checked here for built-ins only. Executed() follows a failed or unknown command too, so the
// host can pair it with Executing().
void ScriptRunner::Execute(const ScriptLine& line) {
    host_.Executing(line);
    CommandContext ctx(*this, line);
    if (const auto* command = Automation::FindCommand(ctx.name())) {
        (*command)(ctx);
    } else if (const Builtin* builtin = FindBuiltin(ctx.name())) {
        if (ctx.ExpectArgs(builtin->minArgs, builtin->maxArgs)) builtin->run(*this, ctx);
    } else {
        Fail(line.number, fmt::format("unknown command \"{}\"", ctx.name()));
    }
    host_.Executed();
}

const ScriptRunner::Builtin* ScriptRunner::FindBuiltin(std::string_view name) {
    for (const Builtin& b : Builtins())
        if (b.name == name) return &b;
    return nullptr;
}

// Takes the usage from the command's own table row, so `app focus maybe` fails with "app takes
// focus on|off or pause on|off".
void ScriptRunner::FailUsage(CommandContext& ctx) {
    const Builtin* b = FindBuiltin(ctx.name());
    ctx.Fail(fmt::format("{} takes {}", ctx.name(), b ? b->usage : ""));
}

// The runner's own commands, one line each: the argument counts are checked here before a handler
// runs, and the usage is what a wrong argument is told.
const std::vector<ScriptRunner::Builtin>& ScriptRunner::Builtins() {
    using R = ScriptRunner;
    using C = CommandContext;
    // Built once, on the first call, so the pointers FindBuiltin returns stay valid. The handlers
    // capture nothing, as run is a plain function pointer; what they need comes through r and ctx.
    static const std::vector<Builtin> table = {
        {"frames", 1, 1, "N",
         [](R& r, C& ctx) {
             if (auto n = ctx.IntArg(0)) {
                 // WaitFrames adds to what is owed, so a -3 let through would shorten a later
                 // `frames 5` to 2.
                 if (*n < 0)
                     ctx.Fail("frames must not be negative");
                 else
                     r.WaitFrames(*n);
             }
         }},
        {"idle", 0, 1, "[MAX FRAMES]",
         [](R& r, C& ctx) {
             int max = kDefaultIdleMax;
             if (ctx.argCount() == 1) {
                 auto n = ctx.IntArg(0);
                 if (!n) return;
                 max = *n;
             }
             // next_ is already past this command, so the entry before it is the idle line itself.
             // It is stored because the wait can fail in a later WantsFrame call, when ctx is
             // gone.
             r.idleLine_ = int(r.next_ > 0 ? r.lines_[r.next_ - 1].number : 0);
             r.WaitIdle(max);
         }},
        {"touch", 3, 3, "down|move|up X Y",
         [](R&, C& ctx) {
             auto x = ctx.NumberArg(1);
             auto y = x ? ctx.NumberArg(2) : std::nullopt;
             if (!y) return;
             auto screen = SceneQueries::WorldToScreen({float(*x), float(*y), 0});
             if (!screen) return ctx.Fail("there is no camera to aim a touch with");
             Input& input = Engine::Current().input();
             const std::string& phase = ctx.arg(0);
             if (phase == "down")
                 input.PointerDown(*screen);
             else if (phase == "move")
                 input.PointerMove(*screen);
             else if (phase == "up")
                 input.PointerUp(*screen);
             else
                 ctx.Fail("touch takes down, move or up");
         }},
        {"tap-ui", 2, 2, "X Y",
         [](R& r, C& ctx) {
             auto x = ctx.NumberArg(0);
             auto y = x ? ctx.NumberArg(1) : std::nullopt;
             if (!y) return;
             Vec2 screen = SceneQueries::CanvasToScreen({float(*x), float(*y)});
             Engine::Current().input().PointerDown(screen);
             r.WaitFrames(1);
             // The release waits for the frame owed above, so down and up fall in separate frames.
             // The next command may run in the same WantsFrame call as the release, before a frame
             // has taken it.
             r.Then([screen] { Engine::Current().input().PointerUp(screen); });
         }},
        // The pointer goes down at the first canvas point and moves to the second in FRAMES steps
        // of one frame each, lifting on the last step.
        {"drag-ui", 5, 5, "X1 Y1 X2 Y2 FRAMES", [](R& r, C& ctx) { r.DragUi(ctx); }},
        {"press", 1, 1, "NAME",
         [](R&, C& ctx) {
             std::string error;
             if (!SceneQueries::PressButton(ctx.arg(0), &error)) ctx.Fail(error);
         }},
        {"type", 2, 2, "NAME TEXT",
         [](R&, C& ctx) {
             std::string error;
             if (!SceneQueries::TypeInto(ctx.arg(0), ctx.arg(1), &error)) ctx.Fail(error);
         }},
        {"clock", 1, 2, "+S, -S or set YYYY-MM-DDTHH:MM:SS",
         [](R&, C& ctx) {
             Clock& clock = Engine::Current().clock();
             // The sign stays in the argument, so one Advance serves both directions. An empty
             // argument ends at the usage error, since a[0] of an empty string is the null
             // character.
             const std::string& a = ctx.arg(0);
             if (a == "set") {
                 if (ctx.argCount() != 2) return ctx.Fail("clock set takes YYYY-MM-DDTHH:MM:SS");
                 auto d = Clock::Parse(ctx.arg(1));
                 if (!d) return ctx.Fail(fmt::format("\"{}\" is not YYYY-MM-DDTHH:MM:SS", ctx.arg(1)));
                 clock.SetLocal(*d);
             } else if (ctx.argCount() == 1 && (a[0] == '+' || a[0] == '-')) {
                 if (auto s = ctx.NumberArg(0)) clock.Advance(*s);
             } else {
                 FailUsage(ctx);
             }
         }},
        {"pref", 3, 3, "KEY int|string VALUE",
         [](R&, C& ctx) {
             auto& store = Engine::Current().Single<PrefStore>();
             if (ctx.arg(1) == "int") {
                 if (auto v = ctx.IntArg(2)) store.SetInt(ctx.arg(0), *v);
             } else if (ctx.arg(1) == "string") {
                 store.SetString(ctx.arg(0), ctx.arg(2));
             } else {
                 FailUsage(ctx);
             }
             store.Commit();
         }},
        {"pref-delete", 1, 1, "KEY",
         [](R&, C& ctx) {
             auto& store = Engine::Current().Single<PrefStore>();
             store.DeleteKey(ctx.arg(0));
             store.Commit();
         }},
        // Keys and text land where a window's would: in the next frame, with its events.
        {"key", 1, 1, "NAME",
         [](R& r, C& ctx) {
             // The name is checked now, while a failure can still be tied to this line; the key
             // itself is sent later, from the queue.
             if (ctx.arg(0) != "Backspace" && !KeyNamed(ctx.arg(0)))
                 return ctx.Fail("key takes Backspace, Return, Escape, Space, Left, Right, 1 to 5 or M");
             // The name is copied because ctx is gone when the frame runs this. The runner is held
             // by reference and must outlive the queued input.
             Engine::Current().QueueFrameInput([&r, key = ctx.arg(0)] { r.host_.Key(key); });
         }},
        {"text", 1, 1, "TEXT",
         [](R& r, C& ctx) {
             Engine::Current().QueueFrameInput([&r, text = ctx.arg(0)] { r.host_.Text(text); });
         }},
        {"app", 2, 2, "focus on|off or pause on|off",
         [](R&, C& ctx) {
             const std::string &what = ctx.arg(0), &on = ctx.arg(1);
             if ((what != "focus" && what != "pause") || (on != "on" && on != "off")) return FailUsage(ctx);
             Engine::Current().QueueFrameInput([what, on = on == "on"] {
                 if (what == "focus")
                     Engine::Current().NotifyApplicationFocus(on);
                 else
                     Engine::Current().NotifyApplicationPause(on);
             });
         }},
        {"screen", 2, 2, "W H",
         [](R&, C& ctx) {
             auto w = ctx.IntArg(0);
             auto h = w ? ctx.IntArg(1) : std::nullopt;
             if (!h) return;
             if (*w < 1 || *h < 1 || *w > 8192 || *h > 8192)
                 return ctx.Fail("screen takes 1 to 8192 pixels a side");
             Engine::Current().setScreenSize({float(*w), float(*h)});
         }},
        {"seed", 1, 1, "SEED",
         [](R& r, C& ctx) {
             // Any seed --seed takes, up to 2^64 - 1.
             const std::string& text = ctx.arg(0);
             uint64_t seed = 0;
             // Reading into an unsigned type takes no sign, so -1 is refused, and 2^64 is reported
             // as out of range. from_chars stops at the first non-digit, so 12x would pass as 12
             // if end were not compared with the end of the text.
             auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
             if (error != std::errc() || end != text.data() + text.size())
                 return ctx.Fail(fmt::format("\"{}\" is not a seed (0 to 2^64 - 1)", text));
             r.host_.Reseed(seed);
         }},
        {"quit", 0, 0, "", [](R& r, C&) { r.quit_ = true; }},
        {"restart", 0, 0, "", [](R& r, C&) { r.host_.Restart(); }},
        {"dump", 0, 0, "",
         [](R& r, C&) {
             Engine& e = Engine::Current();
             nlohmann::json j = {{"frame", e.time().frameCount},
                                 {"scene", e.scenes().activeName()},
                                 {"time", e.time().time},
                                 {"storage", PrefStore::HealthName(e.Single<PrefStore>().status().health)}};
             // The registered fields are merged last, so one with the same name replaces the value
             // set above.
             j.update(Automation::DumpFields());
             r.Print(j);
         }},
        {"prefs", 0, 0, "", [](R& r, C&) { r.Print(PrefsJson()); }},
        // The analytics service registers its own `events`; without it nothing was sent.
        {"events", 0, 0, "", [](R& r, C&) { r.Print(nlohmann::json::array()); }},
        {"log", 0, 0, "", [](R& r, C&) { r.Print(LogJson()); }},
        {"screenshot", 1, 1, "PATH",
         [](R& r, C& ctx) {
             std::string error;
             if (!r.host_.Screenshot(ctx.arg(0), &error)) ctx.Fail(error);
         }},
    };
    return table;
}

}  // namespace engine
