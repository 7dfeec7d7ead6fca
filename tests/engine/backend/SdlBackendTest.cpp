#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Node.h"
#include "support/EngineFixture.h"

namespace {
using engine::Vec2;

// Counts the application notices the window sends.
class Watcher : public engine::Component {
public:
    std::vector<std::string> notices;
    void OnApplicationFocus(bool focused) override { notices.push_back(focused ? "focus" : "blur"); }
    void OnApplicationPause(bool paused) override { notices.push_back(paused ? "pause" : "resume"); }
};

// A real window on SDL's dummy video driver (no display needed); events are pushed into SDL's
// queue as the system would send them.
class SdlBackendTest : public testing_support::EngineTest {
protected:
    SdlBackendTest() {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_DEFAULT);
        opened_ = backend_.Open(engine());
        watcher_ = root()->CreateChild("Watcher")->AddComponent<Watcher>();
        StepFrames(1);
    }
    ~SdlBackendTest() override { backend_.Close(); }

    void Push(SDL_Event e) { SDL_PushEvent(&e); }
    void Mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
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

TEST_F(SdlBackendTest, OpensAtTheScreenSizeAndLetterboxesOnResize) {
    ASSERT_TRUE(opened_);
    EXPECT_EQ(engine().screenSize(), (Vec2{540, 960}));
    SDL_SetWindowSize(backend_.window(), 1080, 960);
    StepFrames(1);
    EXPECT_EQ(backend_.viewport().x, 270);
    EXPECT_EQ(engine().screenSize(), (Vec2{540, 960}));
    SDL_SetWindowSize(backend_.window(), 1080, 2400);
    StepFrames(1);
    EXPECT_EQ(engine().screenSize(), (Vec2{1080, 1920}));
    EXPECT_EQ(backend_.viewport().y, 240);
}

TEST_F(SdlBackendTest, AStripBelowThePictureTakesItsRoomFromThePicture) {
    ASSERT_TRUE(opened_);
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
    EXPECT_EQ(input.GetTouch(0).position, (Vec2{100, 760}));
    Mouse(SDL_MOUSEBUTTONUP, 380, 260);
    StepFrames(1);
    EXPECT_TRUE(input.GetMouseButtonUp());
    EXPECT_EQ(input.mousePosition(), (Vec2{110, 700}));
}

TEST_F(SdlBackendTest, FocusAndMinimiseReachTheComponents) {
    ASSERT_TRUE(opened_);
    watcher_->notices.clear();
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    Window(SDL_WINDOWEVENT_MINIMIZED);
    Window(SDL_WINDOWEVENT_MINIMIZED);
    Window(SDL_WINDOWEVENT_RESTORED);
    Window(SDL_WINDOWEVENT_RESTORED);
    Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    StepFrames(1);
    EXPECT_EQ(watcher_->notices, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
}

TEST_F(SdlBackendTest, TextAndEditingKeysGoToTheHooks) {
    ASSERT_TRUE(opened_);
    std::vector<std::string> got;
    backend_.onTextInput = [&](const std::string& t) { got.push_back("text:" + t); };
    backend_.onKey = [&](const std::string& k) { got.push_back("key:" + k); };
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    SDL_strlcpy(text.text.text, "é1", sizeof text.text.text);
    Push(text);
    for (SDL_Keycode k : {SDLK_BACKSPACE, SDLK_RETURN, SDLK_a, SDLK_ESCAPE}) {
        SDL_Event key{};
        key.type = SDL_KEYDOWN;
        key.key.keysym.sym = k;
        Push(key);
    }
    StepFrames(1);
    EXPECT_EQ(got, (std::vector<std::string>{"text:é1", "key:Backspace", "key:Return", "key:Escape"}));
}

TEST_F(SdlBackendTest, RunStepsUntilPerFrameSaysStopOrTheWindowCloses) {
    ASSERT_TRUE(opened_);
    int calls = 0;
    int before = engine().time().frameCount;
    backend_.Run(engine(), [&] { return ++calls < 3; });
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(engine().time().frameCount, before + 2);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    backend_.Run(engine(), [] { return true; });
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
    EXPECT_EQ(png->w, 540);
    EXPECT_EQ(png->h, 960);
    SDL_FreeSurface(png);
}

}  // namespace
