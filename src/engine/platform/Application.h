#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

namespace Engine {

/// Where frames go.
enum class Display {
    /// Nowhere: there is no GL context, and cameras that are told to render only clear their target.
    None,
    /// To a hidden surface; needs no display server.
    Offscreen,
    Window,
};

struct ApplicationDefinition {
    Display display = Display::Window;
    Int2 size{1280, 720};
    /// Where the preferences and logs are kept; the user's data folder when empty.
    std::filesystem::path dataFolder;
    /// Seed of the shared random generator; drawn afresh when unset.
    std::optional<std::uint64_t> seed;
};

/// Owns the engine's subsystems and steps them through a frame. There is one at a time.
class Application {
public:
    /// Throws std::runtime_error, with one line that says why, when the display or GL cannot be had.
    explicit Application(const ApplicationDefinition& definition = {});
    ~Application();

    /// False skips drawing the main view, except in frames whose pixels somebody asks for.
    bool drawsFrames = true;

    const std::filesystem::path& DataFolder() const { return _dataFolder; }

    /// Runs one frame that covers `seconds`.
    void Step(float seconds);
    /// Steps by the real clock at the target frame rate until the window is closed.
    void Run();

private:
    struct Systems;

    std::filesystem::path _dataFolder;
    std::unique_ptr<Systems> _systems;
};

} // namespace Engine
