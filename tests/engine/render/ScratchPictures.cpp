/*
 * Saves a picture of a lit room, and prints mouse movement and the SDL video driver to stderr, for
 * a person to judge: no expectation checks the results.
 */
#include "engine/render/Graphics.h"
#include "engine/render/Lighting.h"
#include "support/engine/RenderScene.h"
#include "support/engine/TestApp.h"

#include <gtest/gtest.h>

TEST(ScratchPicture, LitRoom) {
    Testing::TestApp app{{.display = Engine::Display::Offscreen, .size = {1280, 720}}};
    Testing::BuildLitRoom();
    Engine::Graphics::Get().ReadScreen({0, 0, 1280, 720}).SavePng("/tmp/r/room.png");
}

#include "engine/input/Input.h"

#include <cstdlib>
TEST(ScratchWindow, RelativeMouse) {
    // Set before the app opens its window, because SDL picks its display when video starts.
    setenv("DISPLAY", ":57", 1);
    Testing::TestApp app{{.display = Engine::Display::Window, .size = {640, 360}}};
    Engine::Input::Get().cursorLocked = true;
    app.Step(3);
    std::system("DISPLAY=:57 xdotool search --name Vantro windowfocus --sync; DISPLAY=:57 xdotool mousemove 300 200");
    app.Step(3);
    Engine::Vec2 total{0};
    // Ten moves of (20, 5) add up to (200, 50) if they all arrive unscaled.
    for (int i = 0; i < 10; ++i) {
        std::system("DISPLAY=:57 xdotool mousemove_relative 20 5");
        app.Step();
        total += Engine::Input::Get().MouseDelta();
    }
    fprintf(stderr, "total delta %f %f captured %d\n", total.x, total.y, int(Engine::Input::Get().IsCursorCaptured()));
}
#include <SDL.h>
TEST(ScratchWindow, Driver) {
    // Without this variable SDL has no default X11 display to open, so the driver printed is
    // chosen without it.
    unsetenv("DISPLAY");
    Testing::TestApp app{{.display = Engine::Display::Window, .size = {640, 360}}};
    fprintf(stderr, "driver %s\n", SDL_GetCurrentVideoDriver());
}
