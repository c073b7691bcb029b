/*
 * Plays one character's sounds: single clips through a main source, and the painting sounds
 * through a second one that can loop and be stopped on its own. The mute flag is checked when a
 * sound is started, so raising it does not end a paint loop that is already running. The whistle
 * ignores the flag.
 */
#include "game/audio/LocalAudioSource.h"

#include "engine/core/Random.h"
#include "game/audio/TemporarySound.h"

namespace Vantro::Audio {
namespace {

/// How the caught sound fades when the character has no main source to copy.
constexpr SpatialSettings DeathFallbackSpatial{
    .blend = 1, .rolloff = Rolloff::Linear, .minDistance = 5, .maxDistance = 50};

} // namespace

void LocalAudioSource::OnCreate() {
    if (!audioSource)
        audioSource = Object().GetOrAdd<AudioSource>();
    audioSource->spatial.blend = 1;
    if (!loopingAudioSource) {
        // Add rather than GetOrAdd, which could hand back the main source; the loop flag would
        // then land on that one and both roles would share it.
        AudioSource& looping = Object().Add<AudioSource>();
        looping.spatial.blend = 1;
        looping.loop = true;
        loopingAudioSource = looping;
    }
}

void LocalAudioSource::PlayOnMain(const AudioClipPtr& clip, float volume, bool evenWhenMuted) {
    if ((IsMutedForLocalHider && !evenWhenMuted) || !clip)
        return;
    if (AudioSource* source = audioSource)
        source->PlayOneShot(clip, volume);
}

void LocalAudioSource::PlayFootstep() {
    if (IsMutedForLocalHider || footstepClips.empty())
        return;
    int index = 0;
    if (footstepClips.size() > 1) {
        const int count = int(footstepClips.size());
        // Draws again until the clip differs from the last one, so no step sounds twice in a row:
        // after clip 1 of three, only 0 or 2 is accepted. With a single clip this could loop
        // forever, hence the size test above.
        do
            index = Random().Int(0, count);
        while (index == _lastFootstepIndex);
    }
    _lastFootstepIndex = index;
    PlayOnMain(footstepClips[std::size_t(index)], footstepVolume);
}

void LocalAudioSource::PlayShoot() {
    PlayOnMain(shootClip, shootVolume);
}

void LocalAudioSource::PlayWhistle() {
    PlayOnMain(whistleClip, whistleVolume, true);
}

void LocalAudioSource::PlayPaintStart() {
    AudioSource* looping = loopingAudioSource;
    if (!IsMutedForLocalHider && paintStartClip && looping)
        looping->PlayOneShot(paintStartClip, paintStartVolume);
}

void LocalAudioSource::PlayPaintLoop() {
    AudioSource* looping = loopingAudioSource;
    if (IsMutedForLocalHider || !paintLoopClip || !looping)
        return;
    looping->clip = paintLoopClip;
    looping->volume = paintLoopVolume;
    looping->loop = true;
    looping->Play();
}

void LocalAudioSource::StopPaintLoop() {
    // The mute flag is not checked here, so a loop started before muting can still be ended.
    if (AudioSource* looping = loopingAudioSource)
        looping->Stop();
}

void LocalAudioSource::PlayDeath() {
    if (IsMutedForLocalHider || !deathClip)
        return;
    // The character is usually removed right after it is caught, so the sound plays from an object of its own.
    const AudioSource* main = audioSource;
    PlayTemporarySound(std::string(DeathSoundObjectName), Object().Position(), deathClip,
                       {.volume = deathVolume, .spatial = main ? main->spatial : DeathFallbackSpatial});
}

} // namespace Vantro::Audio
