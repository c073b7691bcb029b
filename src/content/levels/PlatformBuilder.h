#pragma once

#include "game/Prelude.h"

namespace Content {

/// The parts of a hunter platform that the match turns on and off.
struct HunterPlatform {
    /// Carries the trigger, on "Ignore Raycast".
    Handle<SceneObject> trigger;
    /// The sign above it.
    Handle<SceneObject> label;
    /// Its glowing ring and sparkles.
    Handle<SceneObject> effects;
};

/// A red platform with a sign and a glow, its feet at `placement`. The sign reads rightly to someone who looks along
/// the placement's forward axis.
HunterPlatform BuildHunterPlatform(SceneObject& parent, const Placement& placement);

} // namespace Content
