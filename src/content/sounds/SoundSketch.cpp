/*
 * Mixes synthesised voices into a mono buffer whose length is set at construction, then turns it
 * into a clip. Add sums voices on top of each other, while LowPass and MakeLoop rework everything
 * mixed so far, so their place in the chain matters. Finish comes last, since it gives the samples
 * away.
 */
#include "content/sounds/SoundSketch.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Content {
namespace {

constexpr double TwoPi = 2 * std::numbers::pi;

float Envelope(const SoundSketch::Voice& voice, float t) {
    const float rise = voice.attack > 0 ? std::min(t / voice.attack, 1.0F) : 1;
    const float fall = voice.decay > 0 ? std::exp(-t / voice.decay) : 1;
    const float left = voice.seconds - t;
    const float tail = voice.release > 0 ? std::clamp(left / voice.release, 0.0F, 1.0F) : 1;
    return rise * fall * tail;
}

} // namespace

SoundSketch::SoundSketch(float seconds, std::uint64_t seed)
    : _samples(std::size_t(seconds * SampleRate), 0.0F), _random(seed) {}

float SoundSketch::Oscillate(Wave wave, double phase) {
    const double cycle = phase - std::floor(phase);
    switch (wave) {
    case Wave::Sine: return float(std::sin(TwoPi * cycle));
    case Wave::Triangle: return float(4 * std::abs(cycle - 0.5) - 1);
    case Wave::Soft:
        // A few odd harmonics: brassy without the harshness of a true square.
        return float(std::sin(TwoPi * cycle) + std::sin(3 * TwoPi * cycle) / 3 + std::sin(5 * TwoPi * cycle) / 7);
    case Wave::Noise: return _random.Range(-1, 1);
    }
    return 0;
}

SoundSketch& SoundSketch::Add(const Voice& voice) {
    const auto first = std::size_t(voice.start * SampleRate);
    const auto count = std::size_t(voice.seconds * SampleRate);
    const float endFrequency = voice.endFrequency > 0 ? voice.endFrequency : voice.frequency;
    double phase = 0;
    // A voice that runs past the end of the buffer is cut off there, as Add never lengthens it.
    for (std::size_t i = 0; i < count && first + i < _samples.size(); ++i) {
        const float t = float(i) / SampleRate;
        // Halfway through a glide from 440 to 880 Hz the pitch is about 622 Hz, not 660.
        const float progress = t / voice.seconds;
        // Gliding in pitch, not in hertz, sounds even.
        float frequency = voice.frequency * std::pow(endFrequency / voice.frequency, progress);
        frequency *= 1 + voice.vibratoDepth * float(std::sin(TwoPi * voice.vibratoRate * t));
        // The phase is summed step by step because the frequency changes from sample to sample;
        // multiplying frequency by time would make the wave jump.
        phase += double(frequency) / SampleRate;
        _samples[first + i] += voice.gain * Envelope(voice, t) * Oscillate(voice.wave, phase);
    }
    return *this;
}

SoundSketch& SoundSketch::LowPass(float cutoff) {
    const float step = 1 - std::exp(float(-TwoPi) * cutoff / SampleRate);
    // The filter starts from silence, so running it after MakeLoop would bring back a bump at the
    // seam.
    float level = 0;
    for (float& sample : _samples) {
        level += step * (sample - level);
        sample = level;
    }
    return *this;
}

SoundSketch& SoundSketch::MakeLoop(float seconds) {
    // At most half the buffer, so that the tail read below is never part of the head already
    // blended.
    const auto overlap = std::min(std::size_t(seconds * SampleRate), _samples.size() / 2);
    const std::size_t kept = _samples.size() - overlap;
    for (std::size_t i = 0; i < overlap; ++i) {
        const float blend = float(i) / float(overlap);
        // The first sample becomes the one that used to follow the last kept sample, so the wave
        // runs on across the seam.
        _samples[i] = _samples[i] * blend + _samples[kept + i] * (1 - blend);
    }
    _samples.resize(kept);
    return *this;
}

AudioClipPtr SoundSketch::Finish(float peak) {
    float loudest = 0;
    for (const float sample : _samples)
        loudest = std::max(loudest, std::abs(sample));
    // A silent buffer has no peak to scale by and would divide by zero.
    if (loudest > 0)
        for (float& sample : _samples)
            sample *= peak / loudest;
    return std::make_shared<AudioClip>(std::move(_samples), SampleRate);
}

} // namespace Content
