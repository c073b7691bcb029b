/*
 * Synthesises four short ability sounds in code. Each public function owns a static slot and
 * passes it to `Cached` with the matching maker, which layers tones, and in three cases noise, on
 * a Synth and builds the clip. The first call pays for the synthesis; later calls return the
 * stored clip.
 */
#include "content/sounds/AbilitySounds.h"

#include "engine/audio/Synth.h"

#include <array>

namespace Content::Sounds {
namespace {

// The slot is taken by reference so that the new clip stays in the caller's static. All callers
// get the same clip, so a change to it would reach every user.
AudioClipPtr Cached(AudioClipPtr& slot, AudioClipPtr (*make)()) {
    if (!slot)
        slot = make();
    return slot;
}

AudioClipPtr MakeDecoySpawn() {
    Synth synth;
    synth.Add({.frequency = 260,
               .endFrequency = 880,
               .duration = 0.09F,
               .waveform = Waveform::Triangle,
               .volume = 0.55F,
               .envelope = {.attack = 0.004F, .decay = 0.05F, .sustain = 0.5F, .release = 0.06F}});
    // Starts at 0.08 s, just before the rising tone's 0.09 s are over, so the two join without a
    // gap.
    synth.Add({.frequency = Synth::Note(10),
               .duration = 0.06F,
               .volume = 0.3F,
               .envelope = {.attack = 0.003F, .decay = 0.05F, .sustain = 0.3F, .release = 0.12F},
               .start = 0.08F});
    synth.Noise(0.06F, 0.15F, 0.3F);
    return synth.Build();
}

AudioClipPtr MakeInvisibility() {
    Synth synth(Synth::DefaultSampleRate, 7);
    // A glassy arpeggio up an open fifth chord, over a breath of air.
    const std::array Notes{Synth::Note(3), Synth::Note(10), Synth::Note(15), Synth::Note(22)};
    // The tone sets no frequency, because the pitches come from `Notes`; its other settings apply
    // to all four.
    synth.Sequence(Notes, 0.07F,
                   {.duration = 0.12F,
                    .volume = 0.28F,
                    .envelope = {.attack = 0.01F, .decay = 0.1F, .sustain = 0.5F, .release = 0.3F},
                    .vibratoDepth = 0.1F,
                    .vibratoRate = 7});
    synth.Noise(0.45F, 0.08F, 0.25F);
    return synth.Build();
}

AudioClipPtr MakeRevealPing() {
    Synth synth;
    const Tone ping{.frequency = Synth::Note(14),
                    .duration = 0.04F,
                    .volume = 0.45F,
                    .envelope = {.attack = 0.002F, .decay = 0.15F, .sustain = 0.35F, .release = 0.35F}};
    synth.Add(ping);
    // Copying the ping keeps pitch and envelope the same; the echo is a third as loud and starts
    // 0.22 s in.
    Tone echo = ping;
    echo.volume = 0.15F;
    echo.start = 0.22F;
    synth.Add(echo);
    return synth.Build();
}

AudioClipPtr MakeSphereBurst() {
    Synth synth(Synth::DefaultSampleRate, 13);
    synth.Add({.frequency = 90,
               .endFrequency = 220,
               .duration = 0.5F,
               .volume = 0.45F,
               .envelope = {.attack = 0.08F, .decay = 0.2F, .sustain = 0.6F, .release = 0.3F}});
    synth.Noise(0.6F, 0.22F, 0.2F);
    synth.Add({.frequency = Synth::Note(19),
               .duration = 0.05F,
               .volume = 0.2F,
               .envelope = {.attack = 0.01F, .decay = 0.2F, .sustain = 0.3F, .release = 0.4F},
               .start = 0.1F});
    return synth.Build();
}

} // namespace

AudioClipPtr DecoySpawn() {
    // The slot must be this function's own: a shared one would return whichever sound was built
    // first.
    static AudioClipPtr clip;
    return Cached(clip, MakeDecoySpawn);
}

AudioClipPtr Invisibility() {
    static AudioClipPtr clip;
    return Cached(clip, MakeInvisibility);
}

AudioClipPtr RevealPing() {
    static AudioClipPtr clip;
    return Cached(clip, MakeRevealPing);
}

AudioClipPtr SphereBurst() {
    static AudioClipPtr clip;
    return Cached(clip, MakeSphereBurst);
}

} // namespace Content::Sounds
