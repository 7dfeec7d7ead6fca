/*
 * Drives the SDL backend from end to end: a test resizes the window or pushes SDL events, steps
 * the engine, then reads the result from the backend, the engine's input or the watcher. Nothing
 * pushed is expected to show before a frame has run, so StepFrames stands between cause and check.
 * The window's size and full-screen state also pass through window.json in the data directory,
 * which the reopening tests read or overwrite. The first-window sizing is checked separately on
 * bare numbers.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <fstream>
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/WindowState.h"
#include "engine/core/Node.h"
#include "support/EngineFixture.h"

namespace {
using engine::Vec2;

// Counts the application notices the window sends.
class Watcher : public engine::Component {
public:
    // Kept in order of arrival, so a test sees both a wrong sequence and a notice sent twice.
    std::vector<std::string> notices;
    void OnApplicationFocus(bool focused) override { notices.push_back(focused ? "focus" : "blur"); }
    void OnApplicationPause(bool paused) override { notices.push_back(paused ? "pause" : "resume"); }
};

// A real window on SDL's dummy video driver (no display needed); events are pushed into SDL's
// queue as the system would send them.
class SdlBackendTest : public testing_support::EngineTest {
protected:
    SdlBackendTest() {
        // Default priority lets an SDL_VIDEODRIVER environment variable win over the dummy driver.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_DEFAULT);
        // Fatal assertions cannot be used in a constructor, so the result is kept for the tests to
        // assert.
        opened_ = backend_.Open(engine());
        watcher_ = root()->CreateChild("Watcher")->AddComponent<Watcher>();
        StepFrames(1);
    }
    // Runs before the base fixture is torn down, while the engine still exists. Some tests have
    // closed the backend already, so Close must bear a second call.
    ~SdlBackendTest() override { backend_.Close(); }

    // SDL copies the event into its queue, so the address of the parameter is enough.
    void Push(SDL_Event e) { SDL_PushEvent(&e); }
    // Takes window coordinates, counted from the top left. The state field stays zero even for a
    // press, so the event type alone tells down from up.
    void Mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        Push(e);
    }
    // Fills in the keycode but leaves the scancode zero, so these tests cover lookup by keycode
    // only.
    void KeyDown(SDL_Keycode key, Uint16 mod = 0, bool repeat = false) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        e.key.keysym.mod = mod;
        e.key.repeat = repeat;
        Push(e);
    }
    void PadButton(Uint8 button) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERBUTTONDOWN;
        e.cbutton.button = button;
        Push(e);
    }
    void Window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        Push(e);
    }

    engine::SdlBackend backend_;
    bool opened_ = false;
    Watcher* watcher_ = nullptr;
};

TEST_F(SdlBackendTest, OpensFittedToTheDisplayAndLetterboxesOnResize) {
    ASSERT_TRUE(opened_);
    // The dummy display is 1024×768: the 540×960 picture would not fit.
    int w = 0, h = 0;
    // Nine tenths of 768 is 691.2, cut to 691; the width at 9:16 is then cut to 388.
    SDL_GetWindowSize(backend_.window(), &w, &h);
    EXPECT_EQ(h, 691);
    EXPECT_EQ(w, 388);
    SDL_SetWindowSize(backend_.window(), 1080, 960);
    StepFrames(1);
    EXPECT_EQ(backend_.viewport().x, 270);
    // The screen size is the picture without its bars: 960 rows allow 540 columns, leaving 270 on
    // either side of 1080.
    EXPECT_EQ(engine().screenSize(), (Vec2{540, 960}));
    SDL_SetWindowSize(backend_.window(), 1080, 2400);
    StepFrames(1);
    EXPECT_EQ(engine().screenSize(), (Vec2{1080, 1920}));
    EXPECT_EQ(backend_.viewport().y, 240);
}

TEST_F(SdlBackendTest, AStripBelowThePictureTakesItsRoomFromThePicture) {
    ASSERT_TRUE(opened_);
    SDL_SetWindowSize(backend_.window(), 540, 960);  // the first window fits the display: set its size
    engine().setStripBelow(1.f / 12);  // 160 of 1920 canvas units
    StepFrames(1);
    // 960 rows hold a picture of 886 and its strip of 74; the picture keeps 9:16.
    EXPECT_EQ(engine().screenSize(), (Vec2{498, 886}));
    EXPECT_EQ(backend_.viewport().x, 21);
    EXPECT_EQ(backend_.viewport().y, 0);
    EXPECT_EQ(backend_.viewport().strip, 74);
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 920);  // in the strip: below the picture's bottom edge
    StepFrames(1);
    ASSERT_EQ(engine().input().touchCount(), 1);
    // Picture pixels count up from its bottom edge, so the strip lies at negative y: 100 - 21 = 79
    // and 886 - 920 = -34.
    EXPECT_EQ(engine().input().GetTouch(0).position, (Vec2{79, -34}));
    Mouse(SDL_MOUSEBUTTONUP, 100, 920);
    engine().setStripBelow(0);
    StepFrames(2);
    EXPECT_EQ(engine().screenSize(), (Vec2{540, 960})) << "the picture has the window again";
}

TEST_F(SdlBackendTest, MouseBecomesTheTouchInPicturePixelsFromTheBottomLeft) {
    ASSERT_TRUE(opened_);
    SDL_SetWindowSize(backend_.window(), 1080, 960);  // bars of 270 pixels left and right
    StepFrames(1);
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 200);  // on a bar: ignored
    Mouse(SDL_MOUSEBUTTONDOWN, 370, 200);
    StepFrames(1);
    engine::Input& input = engine().input();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, engine::TouchPhase::Began);
    // 370 less the bar of 270 is 100, and 960 - 200 = 760. A count of 1 also shows that the press
    // on the bar made no touch.
    EXPECT_EQ(input.GetTouch(0).position, (Vec2{100, 760}));
    Mouse(SDL_MOUSEBUTTONUP, 380, 260);
    StepFrames(1);
    EXPECT_TRUE(input.GetMouseButtonUp());
    // No motion event was pushed, so the release itself has to carry the pointer to its new place.
    EXPECT_EQ(input.mousePosition(), (Vec2{110, 700}));
}

TEST_F(SdlBackendTest, FocusAndMinimiseReachTheComponents) {
    ASSERT_TRUE(opened_);
    // Drops whatever opening the window reported, leaving only the events below.
    watcher_->notices.clear();
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    Window(SDL_WINDOWEVENT_MINIMIZED);
    Window(SDL_WINDOWEVENT_MINIMIZED);
    Window(SDL_WINDOWEVENT_RESTORED);
    Window(SDL_WINDOWEVENT_RESTORED);
    Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    StepFrames(1);
    // The doubled minimise and restore events must give one notice apiece.
    EXPECT_EQ(watcher_->notices, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
}

TEST_F(SdlBackendTest, TextAndEditingKeysGoToTheHooks) {
    ASSERT_TRUE(opened_);
    std::vector<std::string> got;
    // Both hooks write to one list, which checks their order too. They hold a reference to this
    // local, so no event may be handled after the test body ends.
    backend_.onTextInput = [&](const std::string& t) { got.push_back("text:" + t); };
    backend_.onKey = [&](const std::string& k) { got.push_back("key:" + k); };
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    SDL_strlcpy(text.text.text, "é1", sizeof text.text.text);
    Push(text);
    // The letter must not reach onKey: typed characters arrive as text input, and reporting both
    // would enter them twice.
    for (SDL_Keycode k : {SDLK_BACKSPACE, SDLK_RETURN, SDLK_a, SDLK_ESCAPE}) {
        SDL_Event key{};
        key.type = SDL_KEYDOWN;
        key.key.keysym.sym = k;
        Push(key);
    }
    StepFrames(1);
    EXPECT_EQ(got, (std::vector<std::string>{"text:é1", "key:Backspace", "key:Return", "key:Escape"}));
}

TEST_F(SdlBackendTest, GameKeysAndGamepadButtonsReachTheInput) {
    ASSERT_TRUE(opened_);
    KeyDown(SDLK_LEFT);
    KeyDown(SDLK_LEFT, 0, true);  // held: arrows repeat
    KeyDown(SDLK_SPACE);
    KeyDown(SDLK_SPACE, 0, true);  // the rest do not
    KeyDown(SDLK_KP_3);
    KeyDown(SDLK_m);
    KeyDown(SDLK_AC_BACK);
    PadButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    PadButton(SDL_CONTROLLER_BUTTON_A);
    PadButton(SDL_CONTROLLER_BUTTON_B);
    PadButton(SDL_CONTROLLER_BUTTON_Y);
    StepFrames(1);
    const engine::Input& in = engine().input();
    using engine::Key;
    EXPECT_EQ(in.GetKeyDown(Key::Left), 2);
    EXPECT_EQ(in.GetKeyDown(Key::Space), 1);
    EXPECT_EQ(in.GetKeyDown(Key::Digit3), 1);
    EXPECT_EQ(in.GetKeyDown(Key::M), 1);
    // No Escape, Return or Right key was pushed: these counts come from the back key and the
    // gamepad buttons.
    EXPECT_EQ(in.GetKeyDown(Key::Escape), 2);
    EXPECT_EQ(in.GetKeyDown(Key::Right), 1);
    EXPECT_EQ(in.GetKeyDown(Key::Return), 1);
    StepFrames(1);
    // Counts last a single frame; a key press left standing would act again.
    EXPECT_EQ(in.GetKeyDown(Key::Left), 0);
}

TEST_F(SdlBackendTest, F11AndAltEnterToggleFullScreenAndTheWindowOpensAsItWasLeft) {
    ASSERT_TRUE(opened_);
    SDL_SetWindowSize(backend_.window(), 450, 800);
    StepFrames(1);
    KeyDown(SDLK_F11);
    StepFrames(1);
    EXPECT_TRUE(backend_.isFullscreen());
    backend_.Close();
    // Read after Close, when the file must hold the state in which the window was left.
    auto kept = engine::WindowState::Load(engine().config().dataDir / "window.json");
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->w, 450);  // the windowed size, not the screen's
    EXPECT_EQ(kept->h, 800);
    EXPECT_TRUE(kept->fullscreen);

    ASSERT_TRUE(backend_.Open(engine()));
    EXPECT_TRUE(backend_.isFullscreen());
    KeyDown(SDLK_RETURN, KMOD_LALT);
    StepFrames(1);
    EXPECT_FALSE(backend_.isFullscreen());
    EXPECT_EQ(engine().input().GetKeyDown(engine::Key::Return), 0);  // Alt+Enter is no Enter
}

TEST_F(SdlBackendTest, ADamagedWindowFileOpensTheFirstWindow) {
    backend_.Close();
    // Broken off JSON, JSON that is no object, and a well-formed object with an impossible width.
    for (const char* text : {"{\"x\": 1", "[]", "{\"x\":0,\"y\":0,\"w\":-5,\"h\":9,\"fullscreen\":false}"}) {
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before Open reads it.
        std::ofstream(engine().config().dataDir / "window.json") << text;
        ASSERT_TRUE(backend_.Open(engine())) << text;
        int w = 0, h = 0;
        SDL_GetWindowSize(backend_.window(), &w, &h);
        EXPECT_EQ(h, 691) << text;
        EXPECT_FALSE(backend_.isFullscreen()) << text;
        backend_.Close();
    }
}

TEST(WindowStateFit, TheFirstWindowTakesAtMostNineTenthsOfTheUsableHeightAtTheSameShape) {
    struct Case {
        int usableW, usableH, w, h;
    } cases[] = {
        {1920, 1200, 540, 960},  // fits: unchanged
        {1920, 1040, 526, 936},  // 1080 lines less a panel
        {1366, 728, 368, 655},   // a laptop's 768 lines less its panel
        {600, 2000, 540, 960},   // a portrait screen with room
        {400, 2000, 399, 711},   // too narrow: the width decides
        {0, 0, 540, 960},        // no display known: unchanged
    };
    for (const Case& c : cases) {
        int w = 540, h = 960;
        // Width and height go in as the wished size and come back fitted. For 400x2000 the height
        // becomes 400 * 16 / 9 = 711, and the width, taken again from that, 399.
        engine::WindowState::FitFirst(c.usableW, c.usableH, &w, &h);
        EXPECT_EQ(w, c.w) << c.usableW << "x" << c.usableH;
        EXPECT_EQ(h, c.h) << c.usableW << "x" << c.usableH;
    }
}

TEST_F(SdlBackendTest, RunStepsUntilPerFrameSaysStopOrTheWindowCloses) {
    ASSERT_TRUE(opened_);
    int calls = 0;
    int before = engine().time().frameCount;
    backend_.Run(engine(), [&] { return ++calls < 3; });
    EXPECT_EQ(calls, 3);
    // The third call says stop and no frame follows it, so three calls make two frames.
    EXPECT_EQ(engine().time().frameCount, before + 2);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    // This callback never asks to stop, so only the quit event can end the loop.
    backend_.Run(engine(), [] { return true; });
    // The event must be used up, or it would still be queued for a later Run.
    EXPECT_FALSE(SDL_HasEvent(SDL_QUIT));
}

TEST_F(SdlBackendTest, ScreenshotIsThePictureSize) {
    ASSERT_TRUE(opened_);
    SDL_SetWindowSize(backend_.window(), 700, 960);
    StepFrames(1);
    auto file = dir_.path() / "window.png";
    ASSERT_TRUE(backend_.Screenshot(file));
    SDL_Surface* png = IMG_Load(file.string().c_str());
    ASSERT_NE(png, nullptr);
    // The window is 700 wide; the bars of 80 on either side are left out of the image.
    EXPECT_EQ(png->w, 540);
    EXPECT_EQ(png->h, 960);
    SDL_FreeSurface(png);
}

}  // namespace
