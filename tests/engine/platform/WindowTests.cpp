/*
 * Feeds SDL events to a running application and checks what they do to input, screen, graphics and
 * the preferences on disk. The fixture opens an offscreen app; its tests push events into SDL's
 * queue and then step a frame, which is when the app reads them. The later tests make their own
 * apps, to see how the main loop ends and keeps its pace, where the data folder goes, and how a
 * window is refused when there is no display.
 */
#include "engine/core/Preferences.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Graphics.h"
#include "support/engine/TestApp.h"

#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <fstream>

namespace {

using namespace Engine;

constexpr Int2 Size{400, 300};

class WindowTest : public testing::Test {
protected:
    Testing::TestApp app{{.display = Display::Offscreen, .size = Size}};

    // SDL copies the event into its queue, so callers may change and push the same one again. A
    // result of 0 means that a filter dropped it and a negative one that it failed; either fails
    // the test.
    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

    // Reads the file rather than the preferences in memory, so that only a real save can satisfy a
    // test. Parsing does not throw here: a missing or broken file gives a discarded value, and
    // asking that for a key throws and fails the test.
    nlohmann::json StoredPreferences() {
        std::ifstream stream{app.App().DataFolder() / "preferences.json"};
        return nlohmann::json::parse(stream, nullptr, false);
    }

    // Fills in the scancode and leaves the key symbol at zero, so keys have to be recognised by
    // their place on the keyboard and not by their letter.
    static void PushKey(SDL_Scancode code, bool isDown, bool isRepeat = false) {
        SDL_Event event{};
        event.type = isDown ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.keysym.scancode = code;
        event.key.repeat = isRepeat ? 1 : 0;
        Push(event);
    }
};

TEST_F(WindowTest, OpensAContextOfTheAskedSize) {
    EXPECT_TRUE(Graphics::Get().IsAvailable());
    EXPECT_EQ(Screen::Get().size, Size);
    EXPECT_EQ(Screen::Get().safeArea, (Rect{{0, 0}, Vec2{Size}}));
}

TEST_F(WindowTest, TranslatesKeysMouseAndWheel) {
    PushKey(SDL_SCANCODE_W, true);
    PushKey(SDL_SCANCODE_LSHIFT, true);
    PushKey(SDL_SCANCODE_F13, true); // no such key in the game: ignored
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 10;
    motion.motion.y = 20;
    motion.motion.xrel = 3;
    motion.motion.yrel = -4; // SDL counts down the window: this is a move up
    Push(motion);
    SDL_Event button{};
    button.type = SDL_MOUSEBUTTONDOWN;
    button.button.button = SDL_BUTTON_LEFT;
    Push(button);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 2;
    // The whole and the precise amount agree, so the expected two notches hold whichever of them
    // is read.
    wheel.wheel.preciseY = 2;
    Push(wheel);
    app.Step();

    const Input& input = Input::Get();
    EXPECT_TRUE(input.WasPressed(Key::W));
    EXPECT_TRUE(input.IsHeld(Key::Shift));
    EXPECT_TRUE(input.IsHeld(Key::MouseLeft));
    // SDL measures y from the top of the window and the game from the bottom: 300 - 20 = 280.
    EXPECT_EQ(input.MousePosition(), (Vec2{10, float(Size.y) - 20}));
    EXPECT_EQ(input.MouseDelta(), (Vec2{3, 4}));
    EXPECT_EQ(input.WheelDelta(), 2 * Input::WheelNotch);

    // A held key's repeats change nothing; its release does.
    PushKey(SDL_SCANCODE_W, true, true);
    app.Step();
    EXPECT_TRUE(input.IsHeld(Key::W));
    EXPECT_FALSE(input.WasPressed(Key::W));
    PushKey(SDL_SCANCODE_W, false);
    app.Step();
    EXPECT_TRUE(input.WasReleased(Key::W));
}

TEST_F(WindowTest, FingersArriveInPixelsFromTheBottomLeft) {
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 77;
    finger.tfinger.x = 0.25F;
    finger.tfinger.y = 0.1F;
    Push(finger);
    app.Step();
    ASSERT_EQ(Input::Get().Touches().size(), 1U);
    // SDL gives fingers as fractions of the window from its top left: 0.25 × 400 = 100 across, and
    // (1 - 0.1) × 300 = 270 up.
    EXPECT_EQ(Input::Get().Touches()[0].position, (Vec2{100, 270}));
    // The event keeps its finger id, which ties the release to the touch it ends.
    finger.type = SDL_FINGERUP;
    Push(finger);
    app.Step();
    EXPECT_TRUE(Input::Get().Touches().empty());
}

TEST_F(WindowTest, LosingFocusReleasesWhatIsHeld) {
    PushKey(SDL_SCANCODE_D, true);
    app.Step();
    ASSERT_TRUE(Input::Get().IsHeld(Key::D));
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // No key-up is pushed: the release has to come from the loss of focus alone. Otherwise a key
    // let go while another window has the focus would stay held.
    Push(focus);
    app.Step();
    EXPECT_FALSE(Input::Get().IsHeld(Key::D));
}

TEST_F(WindowTest, GamepadButtonsSticksAndTriggerArriveFromAVirtualController) {
    // Has the full set of controller axes and buttons and no hats, so SDL can treat it as a game
    // controller without a real device.
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    // The app learns of the new device from the queue, so a frame has to pass before it has a
    // gamepad.
    app.Step();
    EXPECT_TRUE(Input::Get().HasGamepad());
    SDL_Joystick* joystick = SDL_JoystickOpen(index);
    ASSERT_NE(joystick, nullptr);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 1);
    // SDL's stick axes grow downwards, so the lowest value has to arrive as nearly +1.
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, -32767); // pushed up
    // About 0.92 of the full 32767: the analogue trigger must count as a held key without being
    // pulled all the way.
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 30000);
    app.Step();
    EXPECT_TRUE(Input::Get().IsHeld(Key::PadA));
    EXPECT_TRUE(Input::Get().IsHeld(Key::PadRightTrigger));
    EXPECT_GT(Input::Get().LeftStick().y, 0.9F);
    SDL_JoystickClose(joystick);
    SDL_JoystickDetachVirtual(index);
    app.Step();
    EXPECT_FALSE(Input::Get().HasGamepad());
}

TEST_F(WindowTest, GoingToTheBackgroundSavesThePreferencesAndStopsDrawing) {
    Preferences::Get().SetInt("Level", 3);
    SDL_Event event{};
    event.type = SDL_APP_WILLENTERBACKGROUND;
    Push(event);
    app.Step();
    EXPECT_FALSE(Graphics::Get().IsAvailable());
    // The default of 0 differs from the stored 3, so a file without the entry fails too.
    EXPECT_EQ(StoredPreferences().value("Level", 0), 3);
    event.type = SDL_APP_DIDENTERFOREGROUND;
    Push(event);
    app.Step();
    EXPECT_TRUE(Graphics::Get().IsAvailable());
}

TEST_F(WindowTest, EveryNoticeThatThePlayerMayNotComeBackSavesThePreferences) {
    SDL_Event background{};
    background.type = SDL_APP_DIDENTERBACKGROUND;
    SDL_Event terminating{};
    terminating.type = SDL_APP_TERMINATING;
    SDL_Event focusLost{};
    focusLost.type = SDL_WINDOWEVENT;
    focusLost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_Event foreground{};
    foreground.type = SDL_APP_DIDENTERFOREGROUND;

    int level = 0;
    for (const SDL_Event& notice : {background, terminating, focusLost}) {
        // A new number for each notice: a file left by the notice before would hold the old one
        // and fail.
        Preferences::Get().SetInt("Level", ++level);
        Push(notice);
        app.Step();
        EXPECT_EQ(StoredPreferences().value("Level", 0), level) << "after event " << notice.type;
        // Brings the app back to the front, so that the next notice again meets a running app.
        Push(foreground);
        app.Step();
    }
}

TEST_F(WindowTest, ResizingToOnePixelAndBackKeepsDrawing) {
    // The app's window is reached through SDL's current OpenGL context, which the app has made
    // current on this thread.
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    ASSERT_NE(window, nullptr);
    SDL_SetWindowSize(window, 1, 1);
    app.Step();
    EXPECT_EQ(Screen::Get().size, Int2(1, 1));
    // The read asks for more than there is and is cut to the screen: 10 pixels become 1 here, and
    // 1000 become 640 below.
    EXPECT_EQ(Graphics::Get().ReadScreen({0, 0, 10, 10}).width, 1);
    SDL_SetWindowSize(window, 640, 360);
    app.Step();
    EXPECT_EQ(Screen::Get().size, Int2(640, 360));
    EXPECT_EQ(Screen::Get().safeArea.size, Vec2(640, 360));
    EXPECT_EQ(Graphics::Get().ReadScreen({0, 0, 1000, 1000}).width, 640);
}

TEST(ApplicationTest, RunEndsOnQuitAndSavesThePreferencesInTheDataFolderItMakes) {
    Testing::TemporaryFolder folder;
    // Neither level exists yet, so the parent has to be made as well.
    const std::filesystem::path data = folder.Path() / "not" / "there";
    {
        Testing::TestApp app{{.display = Display::Offscreen, .size = {64, 64}, .dataFolder = data}};
        Preferences::Get().SetInt("Answer", 42);
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        // Queued before the loop starts, since nothing else here would make `Run` return.
        SDL_PushEvent(&quit);
        app.App().Run();
        // Checked while the app is still alive, so the save is the work of `Run` and not of the
        // destructor.
        EXPECT_TRUE(std::filesystem::exists(data / "preferences.json"));
    }
    // A folder that cannot be made is refused by name before anything starts.
    std::ofstream{folder.Path() / "file"} << "in the way";
    // The path leads through a regular file, so no folder can be made there.
    EXPECT_THAT([&] { Application app({.display = Display::None, .dataFolder = folder.Path() / "file" / "data"}); },
                testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("Cannot make the data folder")));
}

/// Asks the app to close once it has seen a number of frames.
class QuitsAfter final : public Component {
public:
    int frames = 0;
    std::vector<float> steps;

protected:
    void OnUpdate() override {
        steps.push_back(Time::RealDelta());
        // Equality, not at least: one more frame runs before the quit is seen, and it must not
        // push a second one.
        if (int(steps.size()) == frames) {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
    }
};

TEST(ApplicationTest, RunKeepsToTheTargetFrameRate) {
    Testing::TestApp app{{.display = Display::Offscreen, .size = {64, 64}}};
    Time::SetTargetFrameRate(25);
    QuitsAfter& quitter = SceneObject::Create("Quitter").Add<QuitsAfter>();
    quitter.frames = 6;
    const auto started = std::chrono::steady_clock::now();
    app.App().Run();
    const float elapsed = std::chrono::duration<float>(std::chrono::steady_clock::now() - started).count();
    ASSERT_EQ(quitter.steps.size(), 7U); // the quit is seen at the start of the next frame
    // At 25 frames a second each frame lasts 0.04 s, so six make 0.24 s. Only lower limits are
    // checked, so a slow machine cannot fail the test.
    EXPECT_GE(elapsed, 6 * 0.04F);
    // Skips the first step, which has no earlier frame of this loop to be measured from. The
    // others may fall a millisecond short of 0.04 s.
    for (std::size_t i = 1; i < quitter.steps.size(); ++i)
        EXPECT_GE(quitter.steps[i], 0.039F);
    Time::SetTargetFrameRate(60);
}

TEST(ApplicationTest, KeepsItsDataInTheUsersFolderWhenGivenNone) {
    Testing::TemporaryFolder home;
    // Set before the app is made, because its constructor settles the folder.
    setenv("XDG_DATA_HOME", home.Path().c_str(), 1);
    Application app({.display = Display::None});
    // Both sides have links resolved, as the temporary folder may itself be reached through one.
    EXPECT_EQ(std::filesystem::weakly_canonical(app.DataFolder()),
              std::filesystem::weakly_canonical(home.Path() / "vantro"));
    EXPECT_TRUE(std::filesystem::is_directory(app.DataFolder()));
}

TEST(ApplicationTest, TakesTheLanguageFromTheSystem) {
    // Language and region together: only the part before the underscore is expected back.
    setenv("LANGUAGE", "ru_RU", 1);
    Testing::TestApp app;
    EXPECT_EQ(Screen::Get().language, "ru");
}

class NoDisplayTest : public testing::TestWithParam<const char*> {};

// Whether SDL is left to pick a driver, and falls back on drawing nowhere, or is told to use one it cannot have.
TEST_P(NoDisplayTest, RefusesAWindowWithOneClearLine) {
    // With both gone, neither X11 nor Wayland can be found through them, even when the tests run
    // on a desktop.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    if (*GetParam())
        setenv("SDL_VIDEODRIVER", GetParam(), 1);
    else
        unsetenv("SDL_VIDEODRIVER");
    Testing::TemporaryFolder folder;
    try {
        Application app({.display = Display::Window, .dataFolder = folder.Path()});
        // Reached only if the constructor did not throw. It records the failure and returns, so
        // the handler below never sees it.
        FAIL() << "opened a window without a display";
    } catch (const std::runtime_error& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("display"), std::string::npos) << message;
        EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    }
    // Offscreen drawing still works in the same process.
    Testing::TestApp offscreen{{.display = Display::Offscreen, .size = {8, 8}}};
    // The refused attempt must leave SDL fit to start again, even while the driver variable still
    // names one that cannot be had.
    EXPECT_TRUE(Graphics::Get().IsAvailable());
}

INSTANTIATE_TEST_SUITE_P(Drivers, NoDisplayTest, testing::Values("", "x11"),
                         [](const auto& info) { return *info.param ? std::string(info.param) : std::string("Any"); });

} // namespace
