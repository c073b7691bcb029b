/*
 * Turns fire input into shots and draws the beams of human and bot shots alike. A human shot runs
 * from OnUpdate through Shoot, which casts twice along the same aim: one ray finds where the beam
 * ends, the other, in TryCatchAlong, finds whom it catches. ShootAtPoint does neither, as its end
 * point is given. Both paths meet in SpawnPaintMesh, which builds a separate beam object holding
 * its own copy of the settings. From then on LaserUpdater ages, places and destroys that object
 * with no further calls from the gun.
 */
#include "game/hunter/HunterPaintGun.h"

#include "engine/animation/Animator.h"
#include "engine/core/Random.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "game/ai/BotAIController.h"
#include "game/ai/BotManager.h"
#include "game/analytics/GameAnalyticsEvents.h"
#include "game/audio/LocalAudioSource.h"
#include "game/halvorn/HalvornInputs.h"
#include "game/match/GameLoopManager.h"
#include "game/match/PlayerRoleManager.h"

namespace Vantro::Hunter {
namespace {

using Analytics::GameAnalyticsEvents;

constexpr AnimationId ShootAnimHash = HashName("Shoot");

// Without a loop manager the match counts as still running, so catches stay possible.
bool MatchIsOver() {
    const GameLoopManager* loop = GameLoopManager::Instance();
    return loop && loop->CurrentState() == GameState::GameOver;
}

/// Lays the unit cylinder (two units tall, along its up axis) from `start` to `end`.
void StretchBeam(SceneObject& beam, Vec3 start, Vec3 end, float width) {
    const Vec3 span = end - start;
    beam.SetPosition((start + end) * 0.5F);
    beam.SetRotation(FromToRotation(Axis::Up, span));
    // The cylinder is two units tall, so half the span is the right scale: a 6 m beam gets 3.
    beam.SetLocalScale({width, glm::length(span) / 2, width});
}

/// Where the aim through `camera`'s centre ends, up to `reach`.
Vec3 AimEnd(const Camera& camera, float reach) {
    const Ray aim = camera.ViewportPointToRay(HunterPaintGun::ViewportCenter);
    const auto hit = Physics::Raycast(aim, reach, {HunterPaintGun::AimMask()});
    return hit ? hit->point : aim.origin + aim.direction * reach;
}

} // namespace

LayerMask HunterPaintGun::AimMask() {
    return LayerMask::AllExcept(Layer::Player, Layer::IgnoreRaycast);
}

void HunterPaintGun::OnCreate() {
    // References that are already set are kept; these lookups only fill the gaps.
    if (!mainCamera)
        mainCamera = Camera::Main();
    _input = Object().GetInParents<Halvorn::HalvornInputs>();
    if (!animator) {
        Animator* found = Object().GetInChildren<Animator>();
        animator = found ? found : Object().GetInParents<Animator>();
    }
    // One material serves all beams of this gun; their colours differ through each renderer's
    // colorOverride.
    _laserMaterial = MakeMaterial({.shader = Shader::Sprite});
}

void HunterPaintGun::OnUpdate() {
    if (!_input || (!_input->fire && !_input->fireHeld))
        return;
    // With a cooldown of 0.5, a shot at 10.0 allows the next from 10.5. The start value of
    // _lastFireTime lies far in the past, so the first shot need not wait.
    if (Time::Now() >= _lastFireTime + fireCooldown)
        Shoot();
    // A tap during the cooldown is dropped; a held trigger fires again once it has passed.
    _input->fire = false;
}

SceneObject& HunterPaintGun::Muzzle() const {
    SceneObject* barrel = gunBarrel;
    return barrel ? *barrel : Object();
}

Camera* HunterPaintGun::AimCamera() const {
    if (Camera* camera = mainCamera)
        return camera;
    return Camera::Main();
}

bool HunterPaintGun::IsHumanGun() const {
    const PlayerRoleManager* roles = PlayerRoleManager::Instance();
    // The gun is the human's when its topmost object is the registered hunter avatar; this decides
    // which shots and catches are counted in analytics.
    return roles && roles->hunterPlayer && &Object().Root() == roles->hunterPlayer.Get();
}

void HunterPaintGun::PlayShotSound() const {
    if (auto* audio = Object().GetInParents<Audio::LocalAudioSource>())
        audio->PlayShoot();
}

void HunterPaintGun::Shoot() {
    // Noted before the camera check, so a shot without a camera still costs the cooldown, along
    // with its animation and sound.
    _lastFireTime = Time::Now();
    if (Animator* shooter = animator)
        shooter->SetTrigger(ShootAnimHash);
    PlayShotSound();
    if (IsHumanGun())
        GameAnalyticsEvents::SendMechanicHunterShot();

    Camera* camera = AimCamera();
    if (!camera)
        return;
    const Ray aim = camera->ViewportPointToRay(ViewportCenter);
    const auto hit = Physics::Raycast(aim, maxDistance, {AimMask()});
    const Vec3 end = hit ? hit->point : aim.origin + aim.direction * maxDistance;
    const Vec3 normal = hit ? hit->normal : -camera->Object().Forward();
    SpawnPaintMesh(false, hit.has_value(), Muzzle().Position(), end, normal);
    TryCatchAlong(aim);
}

// Walks the hits in the order given and stops at the first solid one, so it relies on getting them
// nearest first. The mask takes in all layers; what the shot may pass through is decided hit by
// hit.
void HunterPaintGun::TryCatchAlong(const Ray& aim) {
    SceneObject& ownRoot = Object().Root();
    for (const RayHit& hit : Physics::RaycastAll(aim, maxDistance, {LayerMask::All()})) {
        SceneObject& struck = hit.Object();
        // The ray may start inside the hunter's own colliders, which must not stop the shot.
        if (&struck.Root() == &ownRoot)
            continue;
        if (const AI::BotAIController* bot = AI::BotAIController::Of(struck);
            bot && bot->InitialRole == PlayerRole::Hider) {
            // A caught bot is already gone from the match; the shot carries on to whoever stands behind it.
            if (bot->IsCaught)
                continue;
            CatchHider(bot->Object());
            // One shot tries for one hider at most, even if CatchHider refuses.
            return;
        }
        const Layer layer = struck.GetLayer();
        // Triggers and the two layers that AimMask leaves out let the shot through; anything else
        // solid shields whoever is behind it.
        if (!hit.collider->isTrigger && layer != Layer::IgnoreRaycast && layer != Layer::Player)
            return;
    }
}

bool HunterPaintGun::CatchHider(SceneObject& hider) {
    if (MatchIsOver())
        return false;
    BotManager* bots = BotManager::Instance();
    const bool caught = bots && bots->CatchHiderBot(&hider);
    if (caught && IsHumanGun())
        GameAnalyticsEvents::SendMechanicHunterCaughtHider();
    return caught;
}

void HunterPaintGun::ShootAtPoint(Vec3 hitPoint) {
    // The cooldown is not tested here, so the caller has to pace its own shots.
    _lastFireTime = Time::Now();
    PlayShotSound();
    const Vec3 start = Muzzle().Position();
    // No surface was probed, so the splash simply faces back toward the muzzle.
    SpawnPaintMesh(true, true, start, hitPoint, Normalized(start - hitPoint));
}

void HunterPaintGun::SpawnPaintMesh(bool isFixed, bool hasHit, Vec3 startPos, Vec3 endPos, Vec3 hitNormal) {
    const Vec3 span = endPos - startPos;
    const float length = glm::length(span);
    // Flash and splash are skipped too: a span near zero gives LookRotation no usable direction.
    if (length < MinBeamLength)
        return;
    SceneObject& muzzle = Muzzle();
    if (muzzleFlashTemplate) {
        SceneObject& flash = Instantiate(muzzleFlashTemplate, {muzzle.Position(), muzzle.Rotation()}, &muzzle);
        flash.SetPosition(muzzle.Position());
        // Without a barrel the muzzle is the gun object itself, so the flash is turned along the
        // beam instead.
        flash.SetRotation(gunBarrel ? muzzle.Rotation() : LookRotation(span));
        flash.DestroyAfter(MuzzleFlashLifetime);
    }
    // A 5 cm beam still gets its flash and its line, but no splash.
    if (hitEffectTemplate && length > MinSplashLength) {
        const Vec3 facing = hasHit ? hitNormal : -span;
        Instantiate(hitEffectTemplate, {endPos, LookRotation(facing)}).DestroyAfter(HitEffectLifetime);
    }

    // Built inactive and switched on last, so that LaserUpdater has all its fields before OnEnable
    // subscribes it to rendering.
    SceneObject& beam = SceneObject::CreateInactive("PaintBeam");
    beam.SetLayer(Layer::Player);
    StretchBeam(beam, startPos, endPos, laserWidth);
    auto& renderer = beam.Add<MeshRenderer>(Primitives::Cylinder(), _laserMaterial);
    const Color color = Color::FromHsv({Random().Value(), 1, 1});
    renderer.colorOverride = color;
    auto& updater = beam.Add<LaserUpdater>();
    updater.gunBarrel = muzzle;
    updater.mainCamera = mainCamera;
    updater.isFixedTarget = isFixed;
    updater.fixedTargetPoint = endPos;
    updater.fadeDuration = laserFadeDuration;
    updater.laserWidth = laserWidth;
    updater.maxDistance = maxDistance;
    // The updater needs the colour as well, because Place rewrites the renderer's colour with a
    // new alpha.
    updater.paintColor = color;
    updater.meshRenderer = renderer;
    beam.SetActive(true);
}

void HunterPaintGun::LaserUpdater::OnEnable() {
    // Without graphics the beam is never placed again, but OnUpdate still ages and destroys it.
    if (Graphics::Exists())
        KeepWhileEnabled(Graphics::Get().OnBeforeRender.Subscribe([this] { Place(); }));
}

void HunterPaintGun::LaserUpdater::OnUpdate() {
    _time += Time::Delta();
    if (_time > fadeDuration)
        Object().Destroy();
}

void HunterPaintGun::LaserUpdater::Place() {
    const SceneObject* muzzle = gunBarrel;
    MeshRenderer* renderer = meshRenderer;
    // If the muzzle is gone, the beam stays where it last was until its time is up.
    if (!muzzle || !renderer)
        return;
    Vec3 end = fixedTargetPoint;
    if (!isFixedTarget) {
        const Camera* camera = mainCamera;
        if (!camera)
            return;
        // Cast anew for each render, so a human's beam sweeps along with the view while it fades.
        end = AimEnd(*camera, maxDistance);
    }
    const Vec3 start = muzzle->Position();
    const bool shown = glm::length(end - start) >= MinBeamLength;
    // Hidden rather than destroyed, so the beam shows again if its ends move apart.
    renderer->SetEnabled(shown);
    if (shown)
        StretchBeam(Object(), start, end, laserWidth);
    Color faded = paintColor;
    // Fades in a straight line: 0.05 s into a fade of 0.2 s the alpha is 0.75.
    faded.a = 1 - _time / fadeDuration;
    renderer->colorOverride = faded;
}

} // namespace Vantro::Hunter
