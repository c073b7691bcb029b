#include "game/audio/TemporarySound.h"

#include <algorithm>

namespace Vantro::Audio {
namespace {

/// How long the object outlives its clip.
constexpr float Linger = 0.1F;
/// Below this a pitch would keep the object for ever.
constexpr float SlowestPitch = 0.05F;

} // namespace

SceneObject* PlayTemporarySound(std::string name, Vec3 position, const AudioClipPtr& clip,
                                const TemporarySoundSettings& settings) {
    if (!clip)
        return nullptr;
    SceneObject& temporary = SceneObject::Create(std::move(name));
    temporary.SetPosition(position);
    AudioSource& source = temporary.Add<AudioSource>();
    source.clip = clip;
    source.volume = settings.volume;
    source.pitch = settings.pitch;
    source.spatial = settings.spatial;
    source.Play();
    // A lower pitch plays the clip for longer; it is not cut off.
    temporary.DestroyAfter(clip->Length() / std::max(settings.pitch, SlowestPitch) + Linger);
    return &temporary;
}

} // namespace Vantro::Audio
