// view_sweep [--pictures dir] [level...]: walks the main camera over a grid of places, heights and headings in each
// level, times the frame drawn from each, and prints the slowest views, and saves them as pictures when asked, so that
// the render benchmarks can stand where it is worst. On a busy machine, LP_NUM_THREADS=0 makes the software renderer
// draw on the calling thread, and the times steadier.

#include "LevelVisits.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Lighting.h"
#include "engine/scene/Scene.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>

namespace {

using namespace Engine;

constexpr Int2 Size{1280, 720};
constexpr float FrameTime = 1.0F / 60;
/// The ground covered, wider than any level's rooms: lobby, waiting room and game zone.
constexpr Vec2 SweepMin{-20, -26};
constexpr Vec2 SweepMax{20, 18};
constexpr float SweepStep = 6;
/// A hunter's eye, and a third-person camera lifted over a hider on a tall prop.
constexpr std::array<float, 2> Heights{1.7F, 4.5F};
constexpr int Headings = 8;
/// Degrees below the horizon.
constexpr std::array<float, 1> Pitches{20};
/// How many of the slowest views are timed again, more carefully, and printed.
constexpr std::size_t Finalists = 12;
constexpr int FinalFrames = 9;
constexpr float CameraRadius = 0.2F;

struct View {
    Vec3 eye;
    float yaw = 0;
    float pitch = 0;
    double ms = 0;
    int draws = 0;
};

Quat RotationOf(const View& view) {
    return glm::angleAxis(glm::radians(view.yaw), Axis::Up) * glm::angleAxis(glm::radians(view.pitch), Axis::Right);
}

/// The processor time of one frame from `view`, the driver's threads and the GPU's work included: on a shared
/// machine a steadier measure than the clock.
double TimeFrame(Application& app, Camera& camera, const View& view) {
    camera.Object().SetPosition(view.eye);
    camera.Object().SetRotation(RotationOf(view));
    const std::clock_t started = std::clock();
    app.Step(FrameTime);
    // Reading a pixel waits for the frame to be finished.
    (void)Graphics::Get().ReadScreen({0, 0, 1, 1});
    return double(std::clock() - started) * 1000 / CLOCKS_PER_SEC;
}

/// Where a player's camera can be: inside one of the level's rooms, and clear of every solid thing, since the camera is
/// kept out of walls and props.
bool IsClear(Vec3 eye) {
    const Lighting* lighting = Lighting::Current();
    const bool isInside = lighting && std::any_of(lighting->regions.begin(), lighting->regions.end(),
                                                  [&](const Bounds& room) { return room.Contains(eye); });
    return isInside && !Physics::CheckSphere(eye, CameraRadius, {.triggers = Triggers::Ignore});
}

std::vector<View> AllViews() {
    std::vector<View> views;
    for (float x = SweepMin.x; x <= SweepMax.x; x += SweepStep)
        for (float z = SweepMin.y; z <= SweepMax.y; z += SweepStep)
            for (const float height : Heights)
                for (int heading = 0; heading < Headings && IsClear({x, height, z}); ++heading)
                    for (const float pitch : Pitches)
                        views.push_back({{x, height, z}, 360.0F * float(heading) / Headings, pitch});
    return views;
}

void Sweep(Application& app, Camera& camera, const std::string& level, const std::filesystem::path& pictures) {
    std::vector<View> views = AllViews();
    for (View& view : views) {
        view.ms = TimeFrame(app, camera, view);
        view.draws = Graphics::Get().DrawCallCount();
    }
    std::sort(views.begin(), views.end(), [](const View& a, const View& b) { return a.ms > b.ms; });
    views.resize(std::min(views.size(), Finalists));
    for (View& view : views) {
        std::array<double, FinalFrames> times{};
        for (double& time : times)
            time = TimeFrame(app, camera, view);
        std::nth_element(times.begin(), times.begin() + FinalFrames / 2, times.end());
        view.ms = times[FinalFrames / 2];
    }
    std::sort(views.begin(), views.end(), [](const View& a, const View& b) { return a.ms > b.ms; });
    for (std::size_t i = 0; i < views.size() && !pictures.empty(); ++i) {
        TimeFrame(app, camera, views[i]);
        const std::filesystem::path file = pictures / fmt::format("{}-{}.png", level, i);
        if (!Graphics::Get().ReadScreen({0, 0, Size.x, Size.y}).SavePng(file))
            std::fprintf(stderr, "view_sweep: cannot write %s\n", file.c_str());
    }
    for (const View& view : views)
        std::printf("%s eye (%.1f, %.1f, %.1f) yaw %.0f pitch %.0f: %.1f cpu ms, %d draws\n", level.c_str(), view.eye.x,
                    view.eye.y, view.eye.z, view.yaw, view.pitch, view.ms, view.draws);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> wanted;
    std::filesystem::path pictures;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--pictures") == 0 && i + 1 < argc)
            pictures = argv[++i];
        else
            wanted.emplace_back(argv[i]);
    if (!pictures.empty())
        std::filesystem::create_directories(pictures);
    Application app({.display = Display::Offscreen, .size = Size});
    Bench::VisitLevels(
        app,
        [&](const Bench::LevelVisit& level) {
            Sweep(app, level.camera, level.name, pictures);
            return true;
        },
        wanted);
    return 0;
}
