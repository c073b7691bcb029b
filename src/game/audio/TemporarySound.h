#pragma once

#include "engine/audio/AudioSource.h"
#include "game/Prelude.h"

#include <string>

namespace Vantro::Audio {

/// How a sound that plays from an object of its own is heard.
struct TemporarySoundSettings {
    float volume = 1;
    float pitch = 1;
    SpatialSettings spatial{.blend = 1};
};

/// Plays `clip` once at `position` from a new object named `name`, which removes itself a little after the clip ends,
/// so that the sound outlives whatever made it. Plays nothing, and returns null, without a clip.
SceneObject* PlayTemporarySound(std::string name, Vec3 position, const AudioClipPtr& clip,
                                const TemporarySoundSettings& settings = {});

} // namespace Vantro::Audio
