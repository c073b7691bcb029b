/*
 * Turns world directions into stick input relative to the main camera, so that a bot walks the
 * intended way whatever the camera faces.
 */
#include "game/ai/BotSteering.h"

#include "engine/render/Camera.h"

namespace Vantro::AI {
namespace {

/// Horizontal directions shorter than this carry no heading.
constexpr float MinDirectionLength = 0.00001F;

} // namespace

float MainCameraYaw() {
    const Camera* camera = Camera::Main();
    return camera ? camera->Object().Yaw() : 0;
}

Vec2 HeadingToMoveInput(float worldYaw) {
    // With the camera at yaw 30, a world heading of 120 leaves 90, so the stick is (1, 0).
    const float stickYaw = glm::radians(worldYaw - MainCameraYaw());
    return {std::sin(stickYaw), std::cos(stickYaw)};
}

Vec2 DirectionToMoveInput(Vec3 direction) {
    const Vec3 flat = Horizontal(direction);
    // Without a heading this still yields a full unit stick, toward world yaw 0; a caller that
    // wants the bot to stand must send zero input itself.
    const float worldYaw = glm::length(flat) > MinDirectionLength ? YawOf(flat) : 0;
    return HeadingToMoveInput(worldYaw);
}

float HorizontalAngle(Vec3 a, Vec3 b) {
    return AngleBetween(Horizontal(a), Horizontal(b));
}

} // namespace Vantro::AI
