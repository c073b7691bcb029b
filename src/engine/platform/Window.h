#pragma once

#include "engine/core/Math.h"
#include "engine/platform/Application.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

struct SDL_Window;
union SDL_Event;

namespace Engine {

/// The SDL window and its GL ES context, and the events that reach them.
///
/// With Display::None nothing is opened: there is no context, and events only come from Input::Push.
class Window {
public:
    /// Throws std::runtime_error, with one line that says why, when the display or the context cannot be had.
    Window(Display display, Int2 size);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// True when a GL context is current.
    bool HasContext() const { return _context != nullptr; }
    /// True once the user has asked to close the app.
    bool IsClosing() const { return _isClosing; }

    /// Takes in the platform's events: devices to Input, the surface's size to Screen, focus to the scene.
    void PumpEvents();
    /// Captures or frees the mouse, and shows or hides the cursor, as Input wants.
    void ApplyCursor();
    /// Shows what was drawn.
    void Swap();

    /// The user's language from the system, such as "en"; "en" when it cannot be told.
    static std::string PreferredLanguage();
    /// The user's data folder for this app, made if need be; empty when there is none.
    static std::filesystem::path DataFolder();

private:
    void Dispatch(const SDL_Event& event);
    void HandleWindowEvent(const SDL_Event& event);
    void HandleController(const SDL_Event& event);
    void HandleAxis(const SDL_Event& event);
    void UpdateScreenSize();
    Vec2 ToScreen(float x, float y) const;

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    std::vector<void*> _controllers;
    /// Raw stick axes, -1..1 with y up; sent on as a pair whenever either changes.
    std::array<Vec2, 2> _sticks;
    bool _isTriggerHeld = false;
    bool _isCaptured = false;
    bool _isCursorShown = true;
    bool _isClosing = false;
};

} // namespace Engine
