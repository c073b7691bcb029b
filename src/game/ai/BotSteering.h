#pragma once

#include "game/Prelude.h"

namespace Vantro::AI {

/// The main camera's yaw in degrees, or 0 without a main camera. Bots steer relative to it because the third-person
/// controller turns its stick input by it.
float MainCameraYaw();

/// The stick input that walks a body along the horizontal part of `direction`: (sin a, cos a) with a = the
/// direction's world yaw less the main camera's. A direction with no horizontal length gives the angle 0.
Vec2 DirectionToMoveInput(Vec3 direction);

/// The unit stick for a world heading of `worldYaw` degrees.
Vec2 HeadingToMoveInput(float worldYaw);

/// The angle in degrees between the horizontal parts of two directions; 0 when either has no length.
float HorizontalAngle(Vec3 a, Vec3 b);

} // namespace Vantro::AI
