#include "content/characters/AbilityKit.h"

#include "content/characters/ClayBody.h"
#include "content/sounds/AbilitySounds.h"
#include "content/sounds/SoundBank.h"
#include "engine/physics/CharacterController.h"
#include "game/abilities/DecoyController.h"
#include "game/abilities/HiderDecoyAbility.h"
#include "game/abilities/HiderInvisibilityAbility.h"
#include "game/abilities/HunterRevealAbility.h"
#include "game/abilities/HunterRevealSphere.h"
#include "game/abilities/HunterSphereAbility.h"

#include <algorithm>
#include <cmath>

namespace Content::AbilityKit {
namespace {

using namespace Vantro::Abilities;

/// The decoy stands as tall as the hider and is as wide.
constexpr Capsule DecoyCapsule{.height = ClayBody::Height, .radius = 0.3F, .center = {0, ClayBody::Height / 2, 0}};
/// The decoy's whistle carries across a level but fades with distance, so the hunters can tell where it is.
constexpr SpatialSettings DecoyVoice{.blend = 1, .rolloff = Rolloff::Linear, .minDistance = 2, .maxDistance = 40};

constexpr Color DecoyClay = Color::Hex(0xF5F2EA);
constexpr Color InvisibleTint{0.8F, 0.93F, 1.0F, 0.35F};
constexpr Color RevealTint{1.0F, 0.45F, 0.12F, 1.0F};
constexpr Color SphereTint{1.0F, 0.8F, 0.25F, 1.0F};

/// The sphere's net of meridians and parallels: the lines stand out while the space between stays nearly clear, so
/// the hunter, who stands inside, sees the wave sweep outward over the room.
constexpr Int2 SphereNetSize{512, 256};
/// Texture pixels between two lines, and the width of a line.
constexpr int SphereNetSpacing = 32;
constexpr float SphereNetLineWidth = 3;
constexpr float SphereNetFill = 0.08F;
constexpr float SphereNetLine = 0.6F;

const MaterialPtr& SphereNetMaterial() {
    static const MaterialPtr material = [] {
        Bitmap net(SphereNetSize.x, SphereNetSize.y);
        // How far a pixel's centre is from the nearest line along one axis, in pixels.
        const auto offLine = [](int pixel) {
            const float along = std::fmod(float(pixel) + 0.5F, float(SphereNetSpacing));
            return std::min(along, float(SphereNetSpacing) - along);
        };
        for (int y = 0; y < net.height; ++y)
            for (int x = 0; x < net.width; ++x) {
                const float distance = std::min(offLine(x), offLine(y));
                const float line = std::clamp(SphereNetLineWidth / 2 + 0.5F - distance, 0.0F, 1.0F);
                net.At(x, y) = Color{1, 1, 1, SphereNetFill + (SphereNetLine - SphereNetFill) * line}.ToBytes();
            }
        auto texture = std::make_shared<Texture>(std::move(net), TextureSettings{.mipmaps = true});
        // Drawn from both sides, unlit: a wave of light rather than a surface.
        return MakeMaterial({.shader = Shader::Sprite, .color = SphereTint, .texture = std::move(texture)});
    }();
    return material;
}

} // namespace

const MaterialPtr& InvisibleMaterial() {
    static const MaterialPtr material = MakeMaterial({.shader = Shader::Glass, .color = InvisibleTint});
    return material;
}

const MaterialPtr& RevealMaterial() {
    static const MaterialPtr material = MakeMaterial({.shader = Shader::XRay, .color = RevealTint});
    return material;
}

ObjectTemplate DecoyTemplate() {
    return []() -> SceneObject& {
        SceneObject& root = SceneObject::CreateInactive("Decoy");
        root.SetLayer(Layer::Default);
        root.Add<CharacterController>(DecoyCapsule);
        AudioSource& voice = root.Add<AudioSource>();
        voice.spatial = DecoyVoice;
        // Its own material until the ability dresses it in the hider's.
        ClayBody::Build(root, MakeMaterial({.shader = Shader::Clay, .color = DecoyClay}));
        DecoyController& decoy = root.Add<DecoyController>();
        decoy.WhistleSound = Sounds::Whistle();
        return root;
    };
}

ObjectTemplate RevealSphereTemplate() {
    return []() -> SceneObject& {
        SceneObject& sphere = SceneObject::CreateInactive("RevealSphere");
        // Kept out of rays, so the sphere never blocks a shot or a camouflage measurement.
        sphere.SetLayer(Layer::IgnoreRaycast);
        sphere.Add<SphereCollider>(0.5F).isTrigger = true;
        sphere.Add<MeshRenderer>(Primitives::Sphere(), SphereNetMaterial());
        sphere.Add<HunterRevealSphere>();
        return sphere;
    };
}

void AddHiderAbilities(SceneObject& hider, SceneObject& visualRoot) {
    HiderDecoyAbility& decoy = hider.Add<HiderDecoyAbility>();
    decoy.DecoyTemplate = DecoyTemplate();
    decoy.SpawnSound = Sounds::DecoySpawn();
    decoy.PlayerVisualRoot = visualRoot;

    HiderInvisibilityAbility& invisibility = hider.Add<HiderInvisibilityAbility>();
    invisibility.InvisibleMaterial = InvisibleMaterial();
    invisibility.ActivationSound = Sounds::Invisibility();
    invisibility.VisualRoot = visualRoot;
}

void AddHunterAbilities(SceneObject& hunter) {
    HunterRevealAbility& reveal = hunter.Add<HunterRevealAbility>();
    reveal.RevealMaterial = RevealMaterial();
    reveal.ActivationSound = Sounds::RevealPing();

    HunterSphereAbility& sphere = hunter.Add<HunterSphereAbility>();
    sphere.SphereTemplate = RevealSphereTemplate();
    sphere.RevealMaterial = RevealMaterial();
    sphere.ActivationSound = Sounds::SphereBurst();
}

} // namespace Content::AbilityKit
