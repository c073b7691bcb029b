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
constexpr Color SphereTint{1.0F, 0.8F, 0.25F, 0.9F};

/// The sphere seen from within: the hunter stands inside it as it grows, and a shell shows only its outer faces.
const MeshPtr& InsideOfSphere() {
    static const MeshPtr mesh = [] {
        auto inside = std::make_shared<Mesh>(*Primitives::Sphere());
        inside->name = "RevealSphereInside";
        for (std::size_t i = 0; i + 2 < inside->indices.size(); i += 3)
            std::swap(inside->indices[i + 1], inside->indices[i + 2]);
        for (Vec3& normal : inside->normals)
            normal = -normal;
        return MeshPtr{inside};
    }();
    return mesh;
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
        static const MaterialPtr glow = MakeMaterial({.shader = Shader::Glass, .color = SphereTint});
        SceneObject& sphere = SceneObject::CreateInactive("RevealSphere");
        // Kept out of rays, so the sphere never blocks a shot or a camouflage measurement.
        sphere.SetLayer(Layer::IgnoreRaycast);
        sphere.Add<SphereCollider>(0.5F).isTrigger = true;
        sphere.Add<MeshRenderer>(Primitives::Sphere(), glow);
        sphere.AddChild("Inside").Add<MeshRenderer>(InsideOfSphere(), glow);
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
