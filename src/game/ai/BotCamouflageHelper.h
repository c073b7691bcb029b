#pragma once

#include "engine/physics/Physics.h"
#include "game/Prelude.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Camera;
}

namespace Vantro::AI {

/// How a hider bot paints itself to match where it hides: rays from points along its posed body find the surfaces
/// around it, a tiny picture of each says its colour, and every triangle of the body takes the colour of the nearest.
class BotCamouflageHelper {
public:
    /// Length of the sampling rays without a configuration, m.
    static constexpr float DefaultRayDistance = 3.5F;
    /// Camera samples taken in one frame; the first frame takes one.
    static constexpr int SamplesPerFrame = 3;
    /// Brush radius of the per-triangle paint, in pixels of a 1024-wide texture.
    static constexpr int TriangleBrushSize = 16;
    /// What a surface whose colour cannot be told looks like.
    static constexpr Color Grey{0.5F, 0.5F, 0.5F, 1};
    /// A camera sample at or below this luminance counts as failed, and the surface's material is read instead.
    static constexpr float MinSampleLuminance = 0.01F;
    /// The texel read from a material's texture is darkened by this, as the lit surface would be.
    static constexpr float TexelShade = 0.7F;
    /// The sampling camera stands this far in front of the surface, m, and sees this wide, degrees.
    static constexpr float SampleCameraDistance = 0.15F;
    static constexpr float SampleFieldOfView = 15;
    static constexpr float SampleNearPlane = 0.01F;
    static constexpr float SampleFarPlane = 0.3F;
    /// The sampling picture's side, in pixels.
    static constexpr int SampleSize = 4;
    /// The six sampling directions' names, in the order the job uses them: forward, back, right, left, down, up.
    static constexpr std::array<std::string_view, 6> DirectionNames{"+Z", "-Z", "+X", "-X", "-Y", "+Y"};

    /// One ray of a painting, for whoever wants to look at it.
    struct DebugRayInfo {
        Vec3 origin;
        Vec3 direction;
        Vec3 hitPoint;
        bool hit = false;
        Color sampledColor;
        std::string dirName;
    };

    /// The painting jobs that have begun and not yet ended, however they end. The match keeps its loading window up
    /// while any runs.
    static int ActivePaintingTasks() { return _activePaintingTasks; }
    /// Rays recorded by a painting; a job in play empties it.
    static const std::vector<DebugRayInfo>& LastDebugRays() { return _lastDebugRays; }

    /// Starts painting `botObject`, which holds `currentPose`, from its surroundings, spread over a few frames and
    /// owned by the bot's first component: removing the bot ends it. `darkenMultiplier` is the exponent applied to
    /// each sampled colour. Nothing happens for a bot without components.
    static void PaintBotFromEnvironment(SceneObject& botObject, std::string_view currentPose, float darkenMultiplier);

    /// The colour of the surface a ray hit, for painting `botObject`: a tiny picture of it, or its material when the
    /// picture comes back black, raised to the power `darkenMultiplier`. Grey when it cannot be told.
    static Color GetColorFromHit(const RayHit& hit, float darkenMultiplier, SceneObject* botObject);
    /// The mean colour of a 4 x 4 picture of the few centimetres of surface around the hit, lit as the main view is,
    /// with `botToIgnore` left out of it.
    static Color SampleWallColorWithMiniCamera(const RayHit& hit, SceneObject* botToIgnore);
    /// The dirt tint at a texture coordinate: 1 - intensity, 1 - intensity / 2 or 1, in patches.
    static float GetQuantizedTint(Vec2 uv, float intensity);

private:
    class TaskScope;

    static Routine PaintJob(Handle<SceneObject> bot, std::string pose, float darkenMultiplier);
    static std::optional<Color> MaterialColor(const RayHit& hit);
    static Camera& SharedCamera();

    static inline int _activePaintingTasks = 0;
    static inline std::vector<DebugRayInfo> _lastDebugRays;
    static inline Handle<Camera> _sharedCam;
};

} // namespace Vantro::AI
