// ability_postcards out_dir [--hunter]: plays the Playroom, uses each ability by its key as a player would, and saves
// what the player sees at a few moments of each effect as <ability>-<moment>.png, to judge the abilities and their
// buttons by eye. With --hunter, only the hunter's.

#include "content/SceneList.h"
#include "content/characters/AbilityKit.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "game/abilities/Data.h"
#include "game/ai/BotManager.h"
#include "game/match/GameLevelContext.h"
#include "game/match/GameLoopManager.h"
#include "game/match/HunterRoleTrigger.h"
#include "game/match/PlayerRoleManager.h"
#include "support/game/GameTestApp.h"

#include <fmt/format.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string_view>

namespace {

using namespace Engine;
using Vantro::GameState;
using Vantro::Abilities::AbilityType;

constexpr Int2 Size{1280, 720};
/// Seconds between the pictures of the growing sphere.
constexpr float SphereStep = 0.2F;
/// Where the view aims on a revealed body, above its feet.
constexpr float RevealedHeight = 0.9F;

Vantro::GameState State() {
    const auto* loop = Vantro::GameLoopManager::Instance();
    return loop ? loop->CurrentState() : GameState::None;
}

class Postcards {
public:
    Postcards(std::filesystem::path out, bool onlyHunter) : _out(std::move(out)), _onlyHunter(onlyHunter) {
        _app.App().drawsFrames = true;
        Scene::Get().SetSceneList(Content::GameScenes());
    }

    bool Run() {
        for (AbilityType type :
             {AbilityType::Decoy, AbilityType::Invisibility, AbilityType::Reveal, AbilityType::Sphere})
            Data::AddAbilityUses(type, 3);
        return (_onlyHunter || Hide()) && Hunt();
    }

private:
    /// The decoy, then the invisibility with a decoy sent out in the middle of it, which wears the invisible look.
    bool Hide() {
        if (!StartMatch(false))
            return false;
        Shoot("hider-ready");
        _app.PressKey(Key::T);
        Shoot("decoy-0.1");
        ShootAfter(0.5F, "decoy-0.6");
        ShootAfter(1.5F, "decoy-2.1");
        // Until the decoy may be sent again.
        _app.Advance(3.5F);
        _app.PressKey(Key::I);
        Shoot("invisible-0.1");
        _app.Advance(1);
        _app.PressKey(Key::T);
        ShootAfter(0.4F, "invisible-decoy");
        ShootAfter(1.8F, "invisible-over");
        return true;
    }

    /// The reveal, seen from the hunter and toward the bot it shows, then the sphere as it grows.
    bool Hunt() {
        if (!StartMatch(true))
            return false;
        Shoot("hunter-ready");
        _app.PressKey(Key::R);
        Shoot("reveal-0.1");
        LookAtRevealed("reveal-target");
        ShootAfter(5, "reveal-5");
        ShootAfter(5.5F, "reveal-over");
        _app.PressKey(Key::F);
        for (int i = 0; i < 5; ++i) {
            Shoot(fmt::format("sphere-{:.2f}", SphereStep * float(i)));
            _app.Advance(SphereStep);
        }
        return true;
    }

    bool StartMatch(bool asHunter) {
        Scene::Get().Load(1);
        if (!_app.AdvanceUntil([] { return State() == GameState::Lobby; }, 10))
            return false;
        if (asHunter) {
            SceneObject& hider = *Vantro::PlayerRoleManager::Instance()->hiderPlayer;
            hider.SetPosition(Vantro::GameLevelContext::Instance()->HunterTrigger->Object().Position());
        }
        const GameState wanted = asHunter ? GameState::Seeking : GameState::Hiding;
        if (!_app.AdvanceUntil([wanted] { return State() == wanted; }, 300)) {
            std::fprintf(stderr, "ability_postcards: never reached %s\n", std::string(ToString(wanted)).c_str());
            return false;
        }
        _app.Advance(0.5F);
        return true;
    }

    /// Lets the match run on for `seconds`, then saves the view.
    void ShootAfter(float seconds, const std::string& name) {
        _app.Advance(seconds);
        Shoot(name);
    }

    void Shoot(const std::string& name) {
        _app.Step();
        const Bitmap frame = Graphics::Get().ReadScreen({0, 0, Size.x, Size.y});
        if (!frame.SavePng(_out / (name + ".png")))
            std::fprintf(stderr, "ability_postcards: cannot write %s\n", name.c_str());
    }

    /// Turns the view from the hunter's eyes toward the bot that wears the reveal, through whatever stands between.
    void LookAtRevealed(const std::string& name) {
        Camera& camera = *Camera::Main();
        auto* brain = camera.Object().Get<CameraBrain>();
        for (const Handle<SceneObject>& bot : Vantro::BotManager::Instance()->ActiveBots()) {
            const Renderer* body = bot ? bot->GetInChildren<Renderer>(Inactive::Include) : nullptr;
            if (!body || body->materials.empty() || body->materials[0] != Content::AbilityKit::RevealMaterial())
                continue;
            if (brain)
                brain->SetEnabled(false);
            const Vec3 eye = camera.Object().Position();
            camera.Object().SetRotation(LookRotation(bot->Position() + Vec3{0, RevealedHeight, 0} - eye));
            Shoot(name);
        }
        if (brain)
            brain->SetEnabled(true);
    }

    Testing::GameTestApp _app{{.display = Display::Offscreen, .size = Size}};
    std::filesystem::path _out;
    bool _onlyHunter = false;
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 2 && !(argc == 3 && std::string_view(argv[2]) == "--hunter")) {
        std::fprintf(stderr, "usage: ability_postcards out_dir [--hunter]\n");
        return 2;
    }
    try {
        const std::filesystem::path out = argv[1];
        std::filesystem::create_directories(out);
        Postcards postcards{out, argc == 3};
        return postcards.Run() ? 0 : 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "ability_postcards: %s\n", error.what());
        return 1;
    }
}
