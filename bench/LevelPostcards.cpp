// level_postcards out_dir: draws each level off screen from a few viewpoints, at 1280x720, and saves the pictures as
// <level>-<view>.png, to judge the levels by eye and for the docs.

#include "content/SceneList.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Scene.h"

#include <fmt/format.h>

#include <cstdio>
#include <filesystem>

namespace {

using namespace Engine;

constexpr Int2 Size{1280, 720};

/// Where to stand and what to look at, in every level: the game zone from its four corners and from the middle, then
/// the lobby and the waiting room.
struct View {
    const char* name;
    Vec3 eye;
    Vec3 target;
};
constexpr std::array<View, 7> Views{{
    {"southwest", {-14, 6.5F, -8}, {2, 0, 6}},
    {"southeast", {14, 6.5F, -8}, {-2, 0, 6}},
    {"northwest", {-14, 6, 14}, {2, 0, 0}},
    {"northeast", {14, 6, 14}, {-2, 0, 0}},
    {"eye", {0, 1.6F, -8}, {0, 1.2F, 6}},
    {"lobby", {-13, 3, -15}, {-4, 0.5F, -21}},
    {"waiting", {4, 2.5F, -17}, {12, 0.5F, -23}},
}};

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: level_postcards out_dir\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);
    Application app({.display = Display::Offscreen, .size = Size});
    const std::vector<SceneDefinition> scenes = Content::GameScenes();
    Scene::Get().SetSceneList(scenes);
    for (int index = 1; index < int(scenes.size()); ++index) {
        Scene::Get().Load(index);
        app.Step(1.0F / 60);
        app.Step(1.0F / 60);
        Camera* camera = Camera::Main();
        // Only the levels have one.
        if (!camera)
            continue;
        // Held still where it is put, rather than following an avatar.
        if (auto* brain = camera->Object().Get<CameraBrain>())
            brain->SetEnabled(false);
        for (const View& view : Views) {
            camera->Object().SetPosition(view.eye);
            camera->Object().SetRotation(LookRotation(view.target - view.eye));
            app.Step(1.0F / 60);
            const Bitmap frame = Graphics::Get().ReadScreen({0, 0, Size.x, Size.y});
            const std::filesystem::path file =
                out / fmt::format("{}-{}.png", scenes[std::size_t(index)].name, view.name);
            if (!frame.SavePng(file)) {
                std::fprintf(stderr, "level_postcards: cannot write %s\n", file.c_str());
                return 1;
            }
        }
    }
    return 0;
}
