/*
 * Renders queued tones into one mono clip, computing the samples from formulas. The adding methods
 * just store tones and return the synth, so calls can be chained; the mixing waits for Build.
 * Build sizes the buffer from Length, has Mix add each tone onto the same samples, then scales the
 * sum if it is too loud. In Mix a sample goes from Wave through a low-pass filter, then is
 * multiplied by the volume and the envelope's Level.
 */
#include "engine/audio/Synth.h"

#include "engine/core/Math.h"

#include <stdexcept>

namespace Engine {
namespace {

/// The mix is scaled down to this when it would go louder, which leaves headroom for the mixer.
constexpr float PeakLimit = 0.9F;

/// The level of the envelope `time` seconds after the tone began.
float Level(const Envelope& envelope, float time, float duration) {
    // A zero attack or decay is never divided by, because its comparison fails first. With attack
    // 0.005, decay 0.1 and sustain 0.6, the level at 0.055 seconds is 1 - 0.4 * 0.5 = 0.8.
    const auto held = [&](float t) {
        if (t < envelope.attack)
            return t / envelope.attack;
        const float decayed = t - envelope.attack;
        if (decayed < envelope.decay)
            return 1 - (1 - envelope.sustain) * decayed / envelope.decay;
        return envelope.sustain;
    };
    if (time < duration)
        return held(time);
    if (envelope.release <= 0)
        return 0;
    // A squared fade sounds like a struck thing dying away rather than a fader pulled down.
    const float left = 1 - Clamp01((time - duration) / envelope.release);
    // Fading from the level reached at the release avoids a jump when a tone is let go during its
    // attack or decay.
    return held(duration) * left * left;
}

/// One sample of a wave whose phase is in [0, 1).
float Wave(Waveform waveform, float phase, std::uint64_t& noise) {
    switch (waveform) {
    case Waveform::Sine: return std::sin(2 * Pi * phase);
    case Waveform::Triangle: return 1 - 4 * std::abs(phase - 0.5F);
    case Waveform::Square: return phase < 0.5F ? 1.0F : -1.0F;
    case Waveform::Noise:
        // xorshift: quick, and the same for a given seed on every machine.
        noise ^= noise << 13;
        noise ^= noise >> 7;
        noise ^= noise << 17;
        // The top 24 bits divided by 2^23 run from 0 to just under 2, so the result stays in
        // -1..1.
        return float(noise >> 40) / float(1 << 23) - 1;
    }
    return 0;
}

} // namespace

// Xorshift can never leave a state of zero, so a seed of 0 becomes 1.
Synth::Synth(int sampleRate, std::uint64_t seed) : _sampleRate(sampleRate), _seed(seed == 0 ? 1 : seed) {
    if (sampleRate <= 0)
        throw std::invalid_argument("A synthesiser needs a positive sample rate");
}

float Synth::Note(float semitones) {
    return 440 * std::exp2(semitones / 12);
}

Synth& Synth::Add(const Tone& tone) {
    _tones.push_back(tone);
    return *this;
}

Synth& Synth::Chord(std::span<const float> frequencies, const Tone& tone) {
    for (const float frequency : frequencies) {
        Tone note = tone;
        note.frequency = frequency;
        Add(note);
    }
    return *this;
}

Synth& Synth::Sequence(std::span<const float> frequencies, float step, const Tone& tone) {
    Tone note = tone;
    for (const float frequency : frequencies) {
        note.frequency = frequency;
        Add(note);
        // Moved on after adding, so the first note keeps the tone's own start: 0.1 with a step of
        // 0.2 gives 0.1, 0.3, 0.5.
        note.start += step;
    }
    return *this;
}

Synth& Synth::Noise(float duration, float volume, float brightness, float start) {
    return Add({.duration = duration,
                .waveform = Waveform::Noise,
                .volume = volume,
                .envelope = {.attack = 0.002F, .decay = duration, .sustain = 0.3F, .release = 0.05F},
                .start = start,
                .brightness = brightness});
}

float Synth::Length() const {
    float length = 0;
    for (const Tone& tone : _tones)
        length = std::max(length, tone.start + tone.duration + std::max(tone.envelope.release, 0.0F));
    return length;
}

AudioClipPtr Synth::Build() const {
    std::vector<float> samples(std::size_t(std::ceil(Length() * float(_sampleRate))));
    // The seed depends on a tone's place in the list, so two bursts of noise differ, and inserting
    // a tone changes the noise of those after it.
    for (std::size_t index = 0; index < _tones.size(); ++index)
        Mix(_tones[index], _seed + index * 0x9E3779B97F4A7C15ULL, samples);
    float peak = 0;
    for (const float sample : samples)
        peak = std::max(peak, std::abs(sample));
    // One factor for the whole mix keeps the balance between tones: a peak of 1.8 halves every
    // sample.
    if (peak > PeakLimit)
        for (float& sample : samples)
            sample *= PeakLimit / peak;
    return std::make_shared<AudioClip>(std::move(samples), _sampleRate);
}

void Synth::Mix(const Tone& tone, std::uint64_t noiseSeed, std::vector<float>& samples) const {
    const float rate = float(_sampleRate);
    const float release = std::max(tone.envelope.release, 0.0F);
    const auto first = std::size_t(std::max(tone.start, 0.0F) * rate);
    const auto count = std::size_t((std::max(tone.duration, 0.0F) + release) * rate);
    const float startFrequency = std::max(tone.frequency, 1.0F);
    const float endFrequency = tone.endFrequency > 0 ? tone.endFrequency : startFrequency;
    // A one-pole low-pass; its coefficient squared so that the knob feels even.
    const float smoothing = Clamp01(tone.brightness) * Clamp01(tone.brightness);
    float phase = 0;
    float filtered = 0;
    std::uint64_t noise = noiseSeed;
    for (std::size_t i = 0; i < count && first + i < samples.size(); ++i) {
        const float time = float(i) / rate;
        // Pitch glides evenly in musical steps rather than in hertz.
        const float glide = tone.duration > 0 ? Clamp01(time / tone.duration) : 1;
        const float vibrato = tone.vibratoDepth * std::sin(2 * Pi * tone.vibratoRate * time);
        // Halfway from 440 to 880 Hz this gives about 622 Hz. During the release the glide stays
        // at 1, so the end pitch holds.
        const float frequency =
            startFrequency * std::pow(endFrequency / startFrequency, glide) * std::exp2(vibrato / 12);
        const float raw = Wave(tone.waveform, phase, noise);
        // A brightness of 0.5 closes a quarter of the gap to the raw wave per sample. The lower
        // bound keeps a brightness of 0 from silencing the tone.
        filtered += (smoothing >= 1 ? 1 : std::max(smoothing, 0.001F)) * (raw - filtered);
        samples[first + i] += filtered * Clamp01(tone.volume) * Level(tone.envelope, time, tone.duration);
        // Adding up the phase, rather than deriving it from the time, keeps the wave unbroken
        // while the frequency changes.
        phase = Repeat(phase + frequency / rate, 1);
    }
}

} // namespace Engine
