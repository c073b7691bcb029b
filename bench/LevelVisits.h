#pragma once

#include "engine/platform/Application.h"
#include "engine/render/Camera.h"

#include <functional>
#include <string>
#include <vector>

namespace Bench {

/// One of the game's levels, loaded and stepped two frames, its main camera held where it is put rather than following
/// an avatar.
struct LevelVisit {
    const std::string& name;
    Engine::Camera& camera;
};

/// Loads the levels of the game's scene list in turn, those named in `wanted` or all when it is empty, and hands each
/// that has a main camera to `visit`. Stops as soon as `visit` returns false, and returns false then.
bool VisitLevels(Engine::Application& app, const std::function<bool(const LevelVisit&)>& visit,
                 const std::vector<std::string>& wanted = {});

} // namespace Bench
