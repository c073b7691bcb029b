#pragma once

#include "engine/render/Material.h"
#include "game/Prelude.h"

namespace Engine {
class Animator;
class Camera;
class MeshRenderer;
} // namespace Engine

namespace Halvorn {
class HalvornInputs;
}

namespace Vantro::Hunter {

/// The hunter's paint gun. The human aims through the screen's centre and catches the first hider bot that the beam
/// reaches before a solid obstacle; a hunter bot fires through ShootAtPoint, which only draws and sounds, because the
/// bot itself decides whom it catches. Each shot leaves a bright beam from the muzzle that fades out.
class HunterPaintGun final : public Component {
public:
    class LaserUpdater;

    /// The viewport point the human aims through.
    static constexpr Vec2 ViewportCenter{0.5F, 0.5F};
    /// How long the muzzle flash and the hit splash stay, s.
    static constexpr float MuzzleFlashLifetime = 1.5F;
    static constexpr float HitEffectLifetime = 2;
    /// Shorter beams are not drawn, m.
    static constexpr float MinBeamLength = 0.01F;
    /// A beam must be at least this long to leave a splash, m.
    static constexpr float MinSplashLength = 0.1F;

    // References

    /// The muzzle: beams start here and bots aim from it. Without one the gun's own position is used.
    Handle<SceneObject> gunBarrel;
    /// The camera through whose centre the human aims; the main camera when empty.
    Handle<Engine::Camera> mainCamera;
    /// Plays the shot; found among the children, else the parents, when empty.
    Handle<Engine::Animator> animator;
    /// Shown at the muzzle with each beam.
    ObjectTemplate muzzleFlashTemplate;
    /// Shown where a beam ends.
    ObjectTemplate hitEffectTemplate;

    // Settings

    /// Seconds between shots.
    float fireCooldown = 0.5F;
    /// Reach of the aim, m.
    float maxDistance = 100;
    /// Seconds until a beam has faded out and goes.
    float laserFadeDuration = 0.2F;
    /// Beam thickness, m.
    float laserWidth = 0.15F;

    /// What the aim ray sees: all but "Player" and "Ignore Raycast".
    static LayerMask AimMask();

    /// One shot of the human's kind: through the centre of the view, catching the first hider bot on the line.
    void Shoot();
    /// A bot's shot at `hitPoint`: sound and a fixed beam, with no animation, no count and no catch.
    void ShootAtPoint(Vec3 hitPoint);
    /// Asks the bot manager to catch `hider`; nobody is caught once the match is over. True when the catch happened.
    bool CatchHider(SceneObject& hider);
    /// Draws one beam from `startPos` to `endPos` with its flash and splash.
    void SpawnPaintMesh(bool isFixed, bool hasHit, Vec3 startPos, Vec3 endPos, Vec3 hitNormal);

    /// The game time of the last shot.
    double LastFireTime() const { return _lastFireTime; }

private:
    void OnCreate() override;
    void OnUpdate() override;

    SceneObject& Muzzle() const;
    Engine::Camera* AimCamera() const;
    bool IsHumanGun() const;
    void PlayShotSound() const;
    void TryCatchAlong(const Ray& aim);

    double _lastFireTime = -1e9;
    Halvorn::HalvornInputs* _input = nullptr;
    MaterialPtr _laserMaterial;
};

/// Keeps a beam on the muzzle, and on the human's current aim, just before each render, and fades it out.
class HunterPaintGun::LaserUpdater final : public Component {
public:
    Handle<SceneObject> gunBarrel;
    Handle<Engine::Camera> mainCamera;
    /// The beam ends at fixedTargetPoint (a bot's shot) instead of following the aim.
    bool isFixedTarget = false;
    Vec3 fixedTargetPoint{0};
    float fadeDuration = 0.2F;
    float laserWidth = 0.15F;
    float maxDistance = 100;
    Color paintColor = Colors::White;
    Handle<Engine::MeshRenderer> meshRenderer;

private:
    void OnEnable() override;
    void OnUpdate() override;
    void Place();

    float _time = 0;
};

} // namespace Vantro::Hunter
