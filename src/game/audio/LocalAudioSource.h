#pragma once

#include "engine/audio/AudioSource.h"
#include "game/Prelude.h"

#include <vector>

namespace Vantro::Audio {

/// A character's own positional sounds: footsteps, the shot, the whistle, painting and being caught. A bot's sounds
/// can be silenced for the human hider; its whistle is heard all the same.
class LocalAudioSource final : public Component {
public:
    /// Name of the object that plays the caught sound after the character is gone.
    static constexpr std::string_view DeathSoundObjectName = "DeathSoundTemp";

    /// The object's own source when unset.
    Handle<AudioSource> audioSource;
    /// For painting; added, looping, when unset.
    Handle<AudioSource> loopingAudioSource;
    /// Set by a bot for the human hider: silences all but the whistle.
    bool IsMutedForLocalHider = false;

    std::vector<AudioClipPtr> footstepClips;
    float footstepVolume = 1;
    AudioClipPtr shootClip;
    float shootVolume = 1;
    AudioClipPtr paintStartClip;
    float paintStartVolume = 1;
    AudioClipPtr paintLoopClip;
    float paintLoopVolume = 1;
    AudioClipPtr deathClip;
    float deathVolume = 1;
    AudioClipPtr whistleClip;
    float whistleVolume = 1;

    /// A footstep variant other than the last one.
    void PlayFootstep();
    void PlayShoot();
    /// Heard even when muted for the human hider.
    void PlayWhistle();
    void PlayPaintStart();
    void PlayPaintLoop();
    void StopPaintLoop();
    /// Plays from an object of its own, which outlives the character.
    void PlayDeath();

protected:
    void OnCreate() override;

private:
    void PlayOnMain(const AudioClipPtr& clip, float volume, bool evenWhenMuted = false);

    int _lastFootstepIndex = -1;
};

} // namespace Vantro::Audio
