/*
 * Runs automation scripts against a real engine and checks their output, the line and reason of a
 * failure, and what reaches buttons, keyboard host, clock and preferences. Each test hands text to
 * the fixture's Run, which parses it, steps the engine for as long as the runner wants frames, and
 * keeps the error for the test to read. The engine lives as long as the test, so frame count,
 * nodes and preferences carry over from one Run to the next. A fake host stands in for the program
 * around the engine and records what it is asked to do.
 */
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <string>
#include <vector>
#include "engine/assets/Templates.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "engine/store/PrefStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {
// Records restarts and typed input instead of acting on them.
class FakeHost : public ScriptHost {
public:
    int restarts = 0;
    std::function<void()> onRestart;
    // What reached the host's keyboard, with the frame it came in ("Return@3").
    std::vector<std::string> typed;
    void Key(const std::string& name) override { typed.push_back(name + At()); }
    void Text(const std::string& text) override { typed.push_back("\"" + text + "\"" + At()); }
    // Input that arrives outside a step is marked "between" instead of "@", so a test expecting
    // "Return@3" also proves that the key came during frame 3.
    static std::string At() {
        Engine& e = Engine::Current();
        return (e.stepping() ? "@" : "between ") + std::to_string(e.time().frameCount);
    }
    void Restart() override {
        ++restarts;
        if (onRestart) onRestart();
    }
    // Fails on purpose: it gives the error test a command whose handler is refused by the host.
    bool Screenshot(const std::string&, std::string* error) override {
        *error = "no backend";
        return false;
    }
};

// Both buttons have the same size and no position, so they lie on top of each other. A test that
// taps by position has to hide one of them first.
const char* kPanel = R"({
  "name": "Panel",
  "children": [
    { "name": "Canvas", "components": [ { "type": "Canvas" } ],
      "children": [
        { "name": "btnOk", "rect": { "size": [200, 100] }, "components": [ { "type": "Image" }, { "type": "Button" } ] },
        { "name": "btnOff", "rect": { "size": [200, 100] },
          "components": [ { "type": "Image" }, { "type": "Button", "interactable": false } ] }
      ] }
  ] })";
// Hears the drags of the pointer, in screen pixels.
class DragProbe : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    void OnBeginDrag(PointerEventData&) override { ++begins; }
    void OnDrag(PointerEventData& data) override { dragged += data.delta; }
    void OnEndDrag(PointerEventData& data) override {
        ++ends;
        // The movement in the lifting frame itself, which tells a finger lifted in motion from one
        // that had stopped.
        lastDelta = data.delta;
    }
    int begins = 0, ends = 0;
    Vec2 dragged, lastDelta;
};
}  // namespace

class ScriptRunnerTest : public testing_support::EngineTest {
protected:
    // Runs a script to its end; returns standard output.
    std::string Run(const std::string& script) {
        int bad = 0;
        std::string error;
        // Scripts here must parse. The wrong commands and arguments that the tests try are found
        // later, by the runner, which is why they show up in failedLine.
        auto lines = ScriptParser::Parse(script, &bad, &error);
        EXPECT_EQ(bad, 0) << error;
        ScriptRunner runner(std::move(lines), host, out);
        while (runner.WantsFrame()) engine().Step();
        // 0 when the script ran to its end, otherwise the number of the failing line, counted from
        // 1.
        failedLine = runner.errorLine();
        reason = runner.errorReason();
        std::string s = out.str();
        // Emptied so that the next Run returns its own output only.
        out.str("");
        return s;
    }
    FakeHost host;
    std::ostringstream out;
    int failedLine = 0;
    std::string reason;
};

TEST_F(ScriptRunnerTest, FramesAndDump) {
    std::string s = Run("frames 3\ndump\n");
    auto j = nlohmann::json::parse(s);
    EXPECT_EQ(j["frame"], 3);
    EXPECT_EQ(j["scene"], "Test");
    EXPECT_EQ(failedLine, 0);
}

TEST_F(ScriptRunnerTest, SplitsQuotesEscapesAndComments) {
    struct Case {
        std::string line;
        std::vector<std::string> words;
    };
    // A comment line gives an empty list, which is a success and differs from a failed split. An
    // empty pair of quotes still counts as a word.
    const Case cases[] = {
        {R"(pref "Is Tutorial Done" int 1  # set up)", {"pref", "Is Tutorial Done", "int", "1"}},
        {R"(type txtName "say \"hi\" \\ o/")", {"type", "txtName", R"(say "hi" \ o/)"}},
        {"# only a comment", {}},
        {R"(press "")", {"press", ""}},
    };
    for (const auto& c : cases) {
        std::string error;
        auto words = ScriptParser::SplitLine(c.line, &error);
        ASSERT_TRUE(words) << c.line << ": " << error;
        EXPECT_EQ(*words, c.words) << c.line;
    }
    std::string error;
    // A quote left open is an error, and so is a backslash before anything but a quote or another
    // backslash. The raw string passes backslash and n as two characters.
    EXPECT_FALSE(ScriptParser::SplitLine(R"(press "open)", &error));
    EXPECT_FALSE(ScriptParser::SplitLine(R"(press "a\n")", &error));
}

TEST_F(ScriptRunnerTest, ErrorsNameTheLineAndStopTheScript) {
    struct Case {
        std::string script;
        int line;
    };
    const Case cases[] = {
        {"frames 1\nwiggle\ndump\n", 2},
        {"frames x\n", 1},
        {"\n\nclock set 2026-13-01T00:00:00\n", 3},
        {"touch sideways 0 0\n", 1},
        {"press btnNowhere\n", 1},
        {"screenshot a.png\n", 1},
    };
    // With the panel in place, the unknown button fails for its name and not for want of any
    // buttons.
    Templates::Instantiate(nlohmann::json::parse(kPanel), root());
    for (const auto& c : cases) {
        std::string s = Run(c.script);
        EXPECT_EQ(failedLine, c.line) << c.script;
        // "frame" is a field of the dump, so finding it would mean that the dump after the bad
        // line had run.
        EXPECT_EQ(s.find("frame"), std::string::npos) << "nothing after the failure runs: " << c.script;
    }
}

TEST_F(ScriptRunnerTest, PressClicksOnlyActiveInteractableButtons) {
    Node* panel = Templates::Instantiate(nlohmann::json::parse(kPanel), root());
    int clicks = 0;
    FindChild<Button>(panel, "btnOk")->onClick.AddListener([&] { ++clicks; });
    // Adds 100 so that a click on the wrong button can't pass for one on the right button.
    FindChild<Button>(panel, "btnOff")->onClick.AddListener([&] { clicks += 100; });
    Run("frames 1\npress btnOk\npress btnOk\n");
    EXPECT_EQ(clicks, 2);
    // Pressing a button that is not interactable fails the script instead of being ignored.
    Run("press btnOff\n");
    EXPECT_EQ(failedLine, 1);
    EXPECT_EQ(clicks, 2);
}

TEST_F(ScriptRunnerTest, IdleWaitsForTheSceneAndFailsPastItsBound) {
    int busyUntil = 50;
    Automation::AddBusyProbe("test motion", [&] { return engine().time().frameCount < busyUntil; });
    Run("idle\ndump\n");
    EXPECT_EQ(failedLine, 0);
    // The probe is busy while the count is below 50, so idle lets go at exactly 50.
    EXPECT_EQ(engine().time().frameCount, 50);
    busyUntil = 1000000;
    // Ten frames are the bound here, far short of the new limit. The reason must name the probe
    // that was still busy.
    Run("idle 10\n");
    EXPECT_EQ(failedLine, 1);
    EXPECT_NE(reason.find("test motion"), std::string::npos);
    // The first probe refers to a local variable and to this fixture, both gone after the test.
    // This one, under the same name, refers to nothing and is never busy.
    Automation::AddBusyProbe("test motion", [] { return false; });
}

TEST_F(ScriptRunnerTest, PrefsClockAndRestart) {
    engine().clock().SetTimeZoneOffset(3600);
    std::string s =
        Run("pref \"Is Tutorial Done\" int 1\npref uname string \"A B\"\npref gone int 2\npref-delete "
            "gone\nprefs\n"
            "clock set 2026-12-31T23:59:00\nclock +120\nrestart\n");
    EXPECT_EQ(failedLine, 0) << reason;
    // Only prefs prints in this script, so the whole output is one JSON object. The deleted key
    // must be missing, and the number must not have become a string.
    auto j = nlohmann::json::parse(s);
    EXPECT_EQ(j, (nlohmann::json{{"Is Tutorial Done", 1}, {"uname", "A B"}}));
    DateTime local = engine().clock().LocalNow();
    // 23:59:00 plus 120 seconds is 00:01:00 on the first day of 2027.
    EXPECT_EQ(local.year, 2027);
    EXPECT_EQ(local.minute, 1);
    EXPECT_EQ(host.restarts, 1);
}

TEST_F(ScriptRunnerTest, KeysTextAndWindowNoticesLandInTheNextFrameAsAWindowsWould) {
    struct Heard : Component {
        void OnApplicationFocus(bool focused) override { notices.push_back(focused ? "focus" : "blur"); }
        std::vector<std::string> notices;
    };
    auto* heard = root()->CreateChild("heard")->AddComponent<Heard>();
    // After two frames the key and the text wait for the next step, so both arrive in frame 3.
    // quit ends the script without an error, and the Backspace behind it is never typed.
    Run("frames 2\nkey Return\ntext \"a b\"\napp focus off\nframes 1\nquit\nkey Backspace\n");
    EXPECT_EQ(failedLine, 0) << reason;
    EXPECT_EQ(host.typed, (std::vector<std::string>{"Return@3", "\"a b\"@3"})) << "nothing after quit";
    EXPECT_EQ(heard->notices, std::vector<std::string>{"blur"});
    Run("app focus maybe\n");
    EXPECT_EQ(reason, "app takes focus on|off or pause on|off");
    Run("key Tab\n");
    EXPECT_EQ(reason, "key takes Backspace, Return, Escape, Space, Left, Right, 1 to 5 or M");
}

// The table's argument counts are what a script is held to: one argument too many fails every
// built-in command on its line, before its handler runs, and the usage is what a wrong one is told.
TEST_F(ScriptRunnerTest, EveryBuiltinCommandIsHeldToItsTablesArgumentCount) {
    std::set<std::string_view> names;
    for (const ScriptRunner::Builtin& b : ScriptRunner::Builtins()) {
        EXPECT_TRUE(names.insert(b.name).second) << b.name << " is in the table twice";
        std::string line(b.name);
        // Runs up to and including maxArgs, which makes one argument too many: a command that
        // takes two gets three.
        for (size_t i = 0; i <= b.maxArgs; ++i) line += " 1";
        Run("frames 1\n" + line + "\n");
        EXPECT_EQ(failedLine, 2) << line;
        EXPECT_TRUE(reason.starts_with(std::string(b.name) + " takes ")) << line << ": " << reason;
    }
    // Here the number of arguments is right and the kind is wrong, and the script is told the same
    // usage.
    Run("pref k float 1\n");
    EXPECT_EQ(reason, "pref takes KEY int|string VALUE");
    Run("clock tomorrow\n");
    EXPECT_EQ(reason, "clock takes +S, -S or set YYYY-MM-DDTHH:MM:SS");
}

TEST_F(ScriptRunnerTest, TapUiReachesTheButtonUnderThePointer) {
    Node* panel = Templates::Instantiate(nlohmann::json::parse(kPanel), root());
    int clicks = 0;
    FindChild<Button>(panel, "btnOk")->onClick.AddListener([&] { ++clicks; });
    // Hidden because it lies over the same spot as btnOk and could take the tap in its place.
    FindDescendant(panel, "btnOff")->SetActive(false);
    // The second tap lands beside the button. It must neither click nor fail the script.
    Run("frames 1\ntap-ui 540 960\nframes 2\ntap-ui 100 100\nframes 2\n");
    EXPECT_EQ(failedLine, 0) << reason;
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScriptRunnerTest, DragUiDragsThePointerAndLiftsItStillMoving) {
    Node* canvas = root()->CreateChild("Canvas");
    canvas->AddComponent<Canvas>();
    Node* pad = canvas->CreateChild("pad");
    pad->AddRect().sizeDelta = {600, 1200};
    pad->AddComponent<Image>();
    auto* probe = pad->AddComponent<DragProbe>();
    // 300 canvas units up in five steps: four are dragged, the fifth lifts the finger.
    Run("frames 1\ndrag-ui 540 700 540 1000 5\nframes 2\n");
    EXPECT_EQ(failedLine, 0) << reason;
    EXPECT_EQ(probe->begins, 1);
    EXPECT_EQ(probe->ends, 1);
    // 300 units in five steps are 60 each. Subtracting the mapped origin leaves the length of a
    // step in screen pixels, without the canvas's offset.
    Vec2 step = Canvas::CanvasToScreen({0, 60}) - Canvas::CanvasToScreen({0, 0});
    // Four steps make 240 units of dragging. The fifth must arrive with the end of the drag, not
    // as a drag of its own.
    EXPECT_NEAR(probe->dragged.y, 4 * step.y, 0.01f);
    EXPECT_NEAR(probe->lastDelta.y, step.y, 0.01f);

    // A single step is refused: the drag needs at least one step to move and one to lift.
    Run("drag-ui 540 700 540 1000 1\n");
    EXPECT_EQ(failedLine, 1);
    Run("drag-ui 540 700 540 x 3\n");
    EXPECT_EQ(failedLine, 1);
}
