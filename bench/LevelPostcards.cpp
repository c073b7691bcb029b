// level_postcards out_dir: draws each level off screen from a few viewpoints, at 1280x720, and saves the pictures as
// <level>-<view>.png, to judge the levels by eye and for the docs.
// level_postcards --menu assets/menu: draws each level once, from above its game zone and with no interface, and saves
// the small <level>.png that the main menu's card shows.

#include "LevelVisits.h"
#include "PalettedPng.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <string_view>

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

/// The menu's pictures are drawn at twice their size and halved, which smooths their edges.
constexpr Int2 MenuPictureSize{480, 270};
constexpr int MenuSupersample = 2;
/// High over the zone's near corner, looking across it: the most props and colours in one picture.
constexpr View MenuView{"menu", {-11, 8, -9}, {3, 0.5F, 7}};

bool Save(const Bitmap& picture, const std::filesystem::path& file, bool isPaletted = false) {
    if (isPaletted ? SavePalettedPng(picture, file) : picture.SavePng(file))
        return true;
    std::fprintf(stderr, "level_postcards: cannot write %s\n", file.c_str());
    return false;
}

/// The level's screens would cover the picture, so they go.
void HideScreens() {
    for (SceneObject* root : Scene::Get().Roots())
        if (root->Get<Canvas>())
            root->SetActive(false);
}

/// Stands the main camera at `view`, draws a frame and reads it back.
Bitmap Photograph(Application& app, Camera& camera, const View& view, Int2 size) {
    camera.Object().SetPosition(view.eye);
    camera.Object().SetRotation(LookRotation(view.target - view.eye));
    app.Step(1.0F / 60);
    return Graphics::Get().ReadScreen({0, 0, size.x, size.y});
}

std::string Lowercase(std::string text) {
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

} // namespace

int main(int argc, char** argv) {
    const bool isMenu = argc == 3 && std::string_view(argv[1]) == "--menu";
    if (argc != 2 && !isMenu) {
        std::fprintf(stderr, "usage: level_postcards out_dir | level_postcards --menu out_dir\n");
        return 2;
    }
    const std::filesystem::path out = argv[argc - 1];
    std::filesystem::create_directories(out);
    const Int2 size = isMenu ? MenuPictureSize * MenuSupersample : Size;
    Application app({.display = Display::Offscreen, .size = size});
    const bool done = Bench::VisitLevels(app, [&](const Bench::LevelVisit& level) {
        if (isMenu) {
            HideScreens();
            const Bitmap frame = Photograph(app, level.camera, MenuView, size);
            // Paletted, as the game carries them: a few tens of kilobytes each.
            return Save(frame.Resized(MenuPictureSize.x, MenuPictureSize.y), out / (Lowercase(level.name) + ".png"),
                        true);
        }
        return std::ranges::all_of(Views, [&](const View& view) {
            return Save(Photograph(app, level.camera, view, size),
                        out / fmt::format("{}-{}.png", level.name, view.name));
        });
    });
    return done ? 0 : 1;
}
