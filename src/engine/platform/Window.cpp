#include "engine/platform/Window.h"

#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Scene.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <string_view>

namespace Engine {

namespace {

constexpr const char* Title = "Vantro";
constexpr const char* AppName = "vantro";
constexpr float AxisScale = 1.0F / 32767;
/// The right trigger counts as pressed past this, and as released again below the lower mark.
constexpr float TriggerPressed = 0.5F;
constexpr float TriggerReleased = 0.35F;

Key KeyOf(SDL_Scancode code) {
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z)
        return Key(int(Key::A) + (code - SDL_SCANCODE_A));
    switch (code) {
    case SDL_SCANCODE_SPACE: return Key::Space;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return Key::Enter;
    case SDL_SCANCODE_ESCAPE: return Key::Escape;
    case SDL_SCANCODE_LSHIFT:
    case SDL_SCANCODE_RSHIFT: return Key::Shift;
    case SDL_SCANCODE_UP: return Key::Up;
    case SDL_SCANCODE_DOWN: return Key::Down;
    case SDL_SCANCODE_LEFT: return Key::Left;
    case SDL_SCANCODE_RIGHT: return Key::Right;
    default: return Key::None;
    }
}

Key MouseKeyOf(std::uint8_t button) {
    switch (button) {
    case SDL_BUTTON_LEFT: return Key::MouseLeft;
    case SDL_BUTTON_RIGHT: return Key::MouseRight;
    case SDL_BUTTON_MIDDLE: return Key::MouseMiddle;
    default: return Key::None;
    }
}

Key PadKeyOf(std::uint8_t button) {
    switch (SDL_GameControllerButton(button)) {
    case SDL_CONTROLLER_BUTTON_A: return Key::PadA;
    case SDL_CONTROLLER_BUTTON_B: return Key::PadB;
    case SDL_CONTROLLER_BUTTON_X: return Key::PadX;
    case SDL_CONTROLLER_BUTTON_Y: return Key::PadY;
    case SDL_CONTROLLER_BUTTON_START: return Key::PadStart;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return Key::PadLeftStick;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return Key::PadLeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return Key::PadRightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return Key::PadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return Key::PadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return Key::PadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return Key::PadRight;
    default: return Key::None;
    }
}

void PushKey(Key key, bool isDown) {
    if (key != Key::None)
        Input::Get().Push(InputEvents::KeyChanged{key, isDown});
}

[[noreturn]] void Fail(const char* what) {
    const std::string reason = SDL_GetError();
    SDL_Quit();
    throw std::runtime_error(std::string(what) + (reason.empty() ? "" : ": " + reason));
}

void SavePreferences() {
    if (Preferences::Exists())
        Preferences::Get().Save();
}

/// A window larger than the desktop would open partly off it, so it shrinks, keeping its shape, to what the desktop
/// has room for.
Int2 FitToDesktop(Int2 size) {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0)
        return size;
    const float share = std::min({1.0F, float(usable.w) / float(size.x), float(usable.h) / float(size.y)});
    return glm::max(Int2{Vec2{size} * share}, Int2{1});
}

} // namespace

Window::Window(Display display, Int2 size) {
    // The screen starts at the size asked for; a real window corrects it to what it got.
    Screen& screen = Screen::Get();
    screen.size = glm::max(size, Int2{1});
    screen.safeArea = {{}, Vec2{screen.size}};
    screen.language = PreferredLanguage();
    const std::string_view platform = SDL_GetPlatform();
    screen.isMobile = platform == "Android" || platform == "iOS";
    if (display == Display::None)
        return;
    // A hint rather than the environment, so that a later window in the same process is not hidden too.
    if (display == Display::Offscreen)
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    else
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // Fingers are handled as fingers; a mouse made up from them would press twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0)
        Fail("Cannot open the display");
    // Without a display SDL falls back on drawing nowhere; a window nobody can see is no window.
    const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (display == Display::Window && (driver == "offscreen" || driver == "dummy")) {
        SDL_Quit();
        throw std::runtime_error("Cannot open a window: there is no display (is DISPLAY or WAYLAND_DISPLAY set?)");
    }

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // Drawing goes to a frame buffer of the renderer's own; the window's surface only receives a copy.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);

    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    // An off-screen surface is as large as asked, whatever display stands behind it.
    const Int2 opened = display == Display::Window ? FitToDesktop(glm::max(size, Int2{1})) : glm::max(size, Int2{1});
    _window = SDL_CreateWindow(Title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, opened.x, opened.y, flags);
    if (!_window)
        Fail("Cannot open a window");
    _context = SDL_GL_CreateContext(_window);
    if (!_context) {
        SDL_DestroyWindow(_window);
        Fail("Cannot create an OpenGL ES 3.0 context");
    }
    // The rate is limited by the main loop; a swap interval is not to be had everywhere.
    SDL_GL_SetSwapInterval(0);
    UpdateScreenSize();
}

Window::~Window() {
    if (!_window)
        return;
    if (_isCaptured)
        SDL_SetRelativeMouseMode(SDL_FALSE);
    for (void* controller : _controllers)
        SDL_GameControllerClose(static_cast<SDL_GameController*>(controller));
    SDL_GL_DeleteContext(_context);
    SDL_DestroyWindow(_window);
    SDL_Quit();
}

void Window::PumpEvents() {
    if (!_window)
        return;
    SDL_Event event;
    while (SDL_PollEvent(&event))
        Dispatch(event);
}

void Window::Dispatch(const SDL_Event& event) {
    Input& input = Input::Get();
    switch (event.type) {
    case SDL_QUIT:
        _isClosing = true;
        SavePreferences();
        break;
    // A phone may end a backgrounded app without another word, so what is unsaved is written now. Some systems send
    // only one of the two background notices.
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
        SavePreferences();
        Graphics::Get().SetInBackground(true);
        break;
    case SDL_APP_TERMINATING: SavePreferences(); break;
    case SDL_APP_DIDENTERFOREGROUND: Graphics::Get().SetInBackground(false); break;
    case SDL_WINDOWEVENT: HandleWindowEvent(event); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (!event.key.repeat)
            PushKey(KeyOf(event.key.keysym.scancode), event.type == SDL_KEYDOWN);
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID)
            input.Push(InputEvents::MouseMoved{ToScreen(float(event.motion.x), float(event.motion.y)),
                                               Vec2{float(event.motion.xrel), -float(event.motion.yrel)}});
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.which != SDL_TOUCH_MOUSEID)
            PushKey(MouseKeyOf(event.button.button), event.type == SDL_MOUSEBUTTONDOWN);
        break;
    case SDL_MOUSEWHEEL: {
        const float notches = event.wheel.preciseY != 0 ? event.wheel.preciseY : float(event.wheel.y);
        input.Push(InputEvents::WheelTurned{event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -notches : notches});
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        using Phase = InputEvents::FingerChanged::Phase;
        const Phase phase = event.type == SDL_FINGERDOWN ? Phase::Down
                            : event.type == SDL_FINGERUP ? Phase::Up
                                                         : Phase::Moved;
        // Finger positions come as shares of the window, with y down.
        const Vec2 size{Screen::Get().size};
        input.Push(InputEvents::FingerChanged{std::int64_t(event.tfinger.fingerId), phase,
                                              Vec2{event.tfinger.x * size.x, (1 - event.tfinger.y) * size.y}});
        break;
    }
    default: HandleController(event); break;
    }
}

void Window::HandleWindowEvent(const SDL_Event& event) {
    switch (event.window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_MAXIMIZED: UpdateScreenSize(); break;
    // Nobody sees a minimised window: the frames go on, but nothing is drawn.
    case SDL_WINDOWEVENT_MINIMIZED: Graphics::Get().SetInBackground(true); break;
    case SDL_WINDOWEVENT_RESTORED:
        Graphics::Get().SetInBackground(false);
        UpdateScreenSize();
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        // The first sign a phone gives of a call or the notification shade; the app may not get another.
        SavePreferences();
        Input::Get().Push(InputEvents::FocusLost{});
        Scene::Get().NotifyFocus(false);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: Scene::Get().NotifyFocus(true); break;
    case SDL_WINDOWEVENT_CLOSE: _isClosing = true; break;
    default: break;
    }
}

void Window::HandleController(const SDL_Event& event) {
    Input& input = Input::Get();
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
        if (SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which)) {
            _controllers.push_back(controller);
            input.Push(InputEvents::GamepadConnected{true});
        }
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        std::erase_if(_controllers, [&](void* controller) {
            auto* pad = static_cast<SDL_GameController*>(controller);
            if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) != event.cdevice.which)
                return false;
            SDL_GameControllerClose(pad);
            return true;
        });
        if (_controllers.empty())
            input.Push(InputEvents::GamepadConnected{false});
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: PushKey(PadKeyOf(event.cbutton.button), event.type == SDL_CONTROLLERBUTTONDOWN); break;
    case SDL_CONTROLLERAXISMOTION: HandleAxis(event); break;
    default: break;
    }
}

void Window::HandleAxis(const SDL_Event& event) {
    const float value = std::clamp(float(event.caxis.value) * AxisScale, -1.F, 1.F);
    using Side = InputEvents::StickMoved::Side;
    // Axes report y down; the engine's y points up.
    switch (SDL_GameControllerAxis(event.caxis.axis)) {
    case SDL_CONTROLLER_AXIS_LEFTX: _sticks[0].x = value; break;
    case SDL_CONTROLLER_AXIS_LEFTY: _sticks[0].y = -value; break;
    case SDL_CONTROLLER_AXIS_RIGHTX: _sticks[1].x = value; break;
    case SDL_CONTROLLER_AXIS_RIGHTY: _sticks[1].y = -value; break;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: {
        const bool isHeld = _isTriggerHeld ? value > TriggerReleased : value > TriggerPressed;
        if (isHeld != _isTriggerHeld)
            PushKey(Key::PadRightTrigger, isHeld);
        _isTriggerHeld = isHeld;
        return;
    }
    default: return;
    }
    const bool isLeft = event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX || event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY;
    Input::Get().Push(InputEvents::StickMoved{isLeft ? Side::Left : Side::Right, _sticks[isLeft ? 0 : 1]});
}

void Window::UpdateScreenSize() {
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(_window, &width, &height);
    if (SDL_GetWindowFlags(_window) & SDL_WINDOW_MINIMIZED)
        return; // keep the last size: a minimised window has none worth drawing at
    Screen& screen = Screen::Get();
    screen.size = glm::max(Int2{width, height}, Int2{1});
    screen.safeArea = {{}, Vec2{screen.size}};
}

Vec2 Window::ToScreen(float x, float y) const {
    // Mouse positions come in window points, with y down; the screen is in drawable pixels, with y up.
    int windowWidth = 1;
    int windowHeight = 1;
    SDL_GetWindowSize(_window, &windowWidth, &windowHeight);
    const Vec2 scale = Vec2{Screen::Get().size} / glm::max(Vec2{float(windowWidth), float(windowHeight)}, Vec2{1});
    return {x * scale.x, (float(windowHeight) - y) * scale.y};
}

void Window::ApplyCursor() {
    if (!_window)
        return;
    const Input& input = Input::Get();
    if (input.IsCursorCaptured() != _isCaptured) {
        _isCaptured = input.IsCursorCaptured();
        SDL_SetRelativeMouseMode(_isCaptured ? SDL_TRUE : SDL_FALSE);
    }
    if (input.IsCursorShown() != _isCursorShown) {
        _isCursorShown = input.IsCursorShown();
        SDL_ShowCursor(_isCursorShown ? SDL_ENABLE : SDL_DISABLE);
    }
}

void Window::Swap() {
    if (_window)
        SDL_GL_SwapWindow(_window);
}

std::string Window::PreferredLanguage() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    std::string language = "en";
    if (locales && locales[0].language) {
        language = locales[0].language;
        for (char& letter : language)
            letter = char(std::tolower(static_cast<unsigned char>(letter)));
    }
    SDL_free(locales);
    return language;
}

std::filesystem::path Window::DataFolder() {
    char* folder = SDL_GetPrefPath(nullptr, AppName);
    if (!folder)
        return {};
    std::filesystem::path path = folder;
    SDL_free(folder);
    return path;
}

} // namespace Engine
