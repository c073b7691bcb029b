/*
 * Scores how closely a hider's colours match the surfaces around it. Measure casts rays in five
 * directions from the body's centre, and for each surface hit it takes two small renders, the
 * surface without the body and the body alone, and compares their average colours. Marker is both
 * the clear colour and the sign of failure: such pixels are left out of an average, and an average
 * with no pixels left is Marker itself. The tallied matches become an index from 0 to 1, stored on
 * the painter with a text summary.
 */
#include "game/hider/CamouflageMeter.h"

#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/halvorn/HalvornInputs.h"
#include "game/hider/HiderTexturePainter.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

namespace Vantro::CamouflageMeter {

namespace {

/// Hides the hider's renderers and moves them to the player layer, and puts everything back however it ends.
class BodyIsolation {
public:
    // Each renderer's flag and layer are recorded before they change. Switching renderers off
    // clears the view for the background shot, and the shared layer lets a culling mask pick out
    // the body for the second.
    explicit BodyIsolation(SceneObject& hider) {
        for (Renderer* renderer : hider.GetAllInChildren<Renderer>()) {
            _held.push_back({*renderer, renderer->IsEnabled(), renderer->Object().GetLayer()});
            renderer->SetEnabled(false);
            renderer->Object().SetLayer(Layer::Player);
        }
    }
    // A copy would put the same state back a second time, so copying is ruled out.
    BodyIsolation(const BodyIsolation&) = delete;
    BodyIsolation& operator=(const BodyIsolation&) = delete;
    ~BodyIsolation() {
        RestoreEnabled();
        for (const Held& each : _held)
            if (each.renderer)
                each.renderer->Object().SetLayer(each.layer);
    }

    // Runs between the two shots, while the layers are still changed, and again from the
    // destructor, where repeating it writes the same values. Renderers that were off before stay
    // off.
    void RestoreEnabled() {
        for (const Held& each : _held)
            if (each.renderer)
                each.renderer->SetEnabled(each.wasEnabled);
    }

private:
    struct Held {
        Handle<Renderer> renderer;
        bool wasEnabled = false;
        Layer layer = Layer::Default;
    };
    std::vector<Held> _held;
};

Color Shoot(Camera& camera, Vec3 position, Vec3 direction) {
    camera.Object().SetPlacement({position, LookRotation(direction)});
    return AverageColor(camera.Render({ShotPixels, ShotPixels}));
}

struct Tally {
    float totalMatch = 0;
    int validHits = 0;
    float totalDiff = 0;
    Sample lastValid{Colors::Black, Colors::Black};
    int backgroundFails = 0;
    int bodyFails = 0;

    // Both failures are counted before the early return, so one sample can raise both counters.
    // Only a sample with two usable colours enters the totals.
    void Add(const Sample& sample) {
        const bool backgroundFailed = IsMarker(sample.background);
        const bool bodyFailed = IsMarker(sample.body);
        backgroundFails += backgroundFailed ? 1 : 0;
        bodyFails += bodyFailed ? 1 : 0;
        if (backgroundFailed || bodyFailed)
            return;
        const float difference = RgbDistance(sample.background, sample.body);
        ++validHits;
        totalMatch += Match(difference);
        totalDiff += difference;
        lastValid = sample;
    }

    std::string Summary(float index) const {
        if (validHits == 0)
            return fmt::format("Index: 0 (BgFail: {}, PlFail: {})", backgroundFails, bodyFails);
        return fmt::format("Idx:{:.2f} H:{} Df:{:.2f} B:{} P:{}", index, validHits, totalDiff / float(validHits),
                           lastValid.background.ToHex(), lastValid.body.ToHex());
    }
};

/// The nearest surface along the ray that is not part of the hider. The ray looks past the hider's own colliders: a
/// body whose legs stand below its centre would otherwise hide the floor from the downward look.
std::optional<RayHit> SurfaceHit(const SceneObject& hider, const Ray& ray, const QueryFilter& filter) {
    // Returns the first foreign hit in the order RaycastAll gives, so being the nearest depends on
    // that order. Comparing roots rules out every collider in the hider's hierarchy.
    for (RayHit& hit : Physics::RaycastAll(ray, RayLength, filter))
        if (&hit.Object().Root() != &hider)
            return hit;
    return std::nullopt;
}

} // namespace

// A body without inputs counts as still. The limit applies to the squared length, so it means a
// move input shorter than 0.00001.
bool IsStandingStill(const SceneObject& body) {
    const auto* inputs = body.GetInParents<Halvorn::HalvornInputs>();
    return !inputs || glm::dot(inputs->move, inputs->move) < 1e-10F;
}

bool IsMarker(Color color) {
    return color.r > 0.9F && color.g < 0.1F && color.b > 0.9F;
}

// Skipping marker pixels means a body that fills only part of the shot is not tinted by the clear
// colour around it.
Color AverageColor(const Bitmap& pixels) {
    Vec3 sum{0};
    int counted = 0;
    for (const Color32 pixel : pixels.pixels) {
        const Color color = Color::FromBytes(pixel);
        if (IsMarker(color))
            continue;
        sum += color.Rgb();
        ++counted;
    }
    if (counted == 0)
        return Marker;
    sum /= float(counted);
    return {sum.x, sum.y, sum.z};
}

// The score is 1 up to FullMatchDifference, then drops in a straight line by MatchFalloff per unit
// of difference until it reaches 0.
float Match(float difference) {
    return std::clamp(1 - MatchFalloff * std::max(0.0F, difference - FullMatchDifference), 0.0F, 1.0F);
}

// The average match, halved when it rests on a single hit: one hit of 0.8 gives 0.5 * 0.8 = 0.4,
// while two hits totalling 1.6 give 1 * 1.6 / 2 = 0.8.
float Index(float totalMatch, int validHits) {
    if (validHits <= 0)
        return 0;
    return std::clamp(std::min(1.0F, 0.5F * float(validHits)) * totalMatch / float(validHits), 0.0F, 1.0F);
}

Sample SampleColors(SceneObject& hider, Vec3 center, Vec3 point, Vec3 direction) {
    SceneObject& cameraObject = SceneObject::Create("Camo_Temp_Cam");
    Camera& camera = cameraObject.Add<Camera>();
    camera.SetEnabled(false);
    camera.orthographicSize = ShotHalfSize;
    camera.nearPlane = 0.01F;
    camera.farPlane = ShotDepth;
    camera.clearColor = Marker;

    Sample sample;
    {
        // The order inside this block matters: the background is shot while the renderers are off,
        // then they come back on and the mask narrows to the player layer for the body. Leaving
        // the block restores the layers.
        BodyIsolation isolation{hider};
        camera.cullingMask = LayerMask::AllExcept(Layer::Player, Layer::IgnoreRaycast, Layer::UI);
        // Backing off from the hit point against the ray makes the camera face the surface the ray
        // found.
        sample.background = Shoot(camera, point - SurfaceShotDistance * direction, direction);
        isolation.RestoreEnabled();
        camera.cullingMask = LayerMask{Layer::Player};
        sample.body = Shoot(camera, center - BodyShotDistance * direction, direction);
    }
    cameraObject.DestroyImmediately();
    return sample;
}

// A coroutine that can outlive its painter, so the handle is checked again after each wait. The
// body's position and axes are read once, before the first wait, and serve all five directions
// even if the hider moves meanwhile.
Routine Measure(Handle<HiderTexturePainter> painter) {
    if (!painter || !painter->Object().Get<Renderer>())
        co_return;
    const SceneObject& body = painter->Object();
    const Vec3 center = body.Position() + CenterHeight * Axis::Up;
    const std::array<Vec3, 5> directions{body.Forward(), -body.Forward(), body.Right(), -body.Right(), -Axis::Up};
    const QueryFilter filter{LayerMask::AllExcept(Layer::IgnoreRaycast), Triggers::Ignore};

    Tally tally;
    for (const Vec3& direction : directions) {
        if (!painter)
            co_return;
        SceneObject& hider = painter->Object().Root();
        const std::optional<RayHit> hit = SurfaceHit(hider, {center, direction}, filter);
        if (!hit)
            continue;
        tally.Add(SampleColors(hider, center, hit->point, direction));
        // Only a sampled direction costs a frame, which spreads the renders out. A direction
        // without a hit is passed over at once and counts neither as a hit nor as a failure.
        co_await NextFrame{};
    }
    if (!painter)
        co_return;
    // With no valid hits this still stores an index of 0, and the summary then lists the failure
    // counts.
    const float index = Index(tally.totalMatch, tally.validHits);
    painter->StoreCamouflage(index, tally.Summary(index));
}

} // namespace Vantro::CamouflageMeter
