/*
 * Opens the OpenAL output when a sound first needs it, and lends sources their voices and clip
 * buffers. Voices go back to a pool for reuse, while a buffer stays until its clip has expired.
 * Each Step drops expired buffers, places the listener and then refreshes the sources, in that
 * order. Closing forgets every voice and raises the generation, by which a source recognises an id
 * from an earlier output.
 */
#include "engine/audio/Audio.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <cmath>

namespace Engine {
namespace {

/// The sound card's voices are limited; this many are made at most, shared by every source.
constexpr std::size_t MaxVoices = 128;

/// 16 bits is a format every OpenAL accepts.
std::vector<std::int16_t> ToPcm(const std::vector<float>& samples) {
    // AudioClip has already clamped its samples to -1..1, so the product stays within 16 bits: 0.5
    // becomes 16384 and -1 becomes -32767.
    std::vector<std::int16_t> pcm(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i)
        pcm[i] = std::int16_t(std::lround(samples[i] * 32767));
    return pcm;
}

float GainOf(float decibels) {
    // 0 dB gives 1 and -20 dB gives 0.1; at -80 the result is exactly 0 rather than 0.0001.
    return decibels <= Audio::SilentDecibels ? 0 : std::pow(10.0F, decibels / 20);
}

} // namespace

struct Audio::Card {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;

    Card() = default;
    Card(const Card&) = delete;
    Card& operator=(const Card&) = delete;
    ~Card() {
        // The order matters: a context must not be current when it is destroyed, and must be gone
        // before its device closes. Either may be null after an opening that failed halfway.
        if (context) {
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device)
            alcCloseDevice(device);
    }
};

Audio::Audio() = default;

Audio::~Audio() {
    Close();
}

void Audio::SetOutput(AudioOutput output, int sampleRate) {
    Close();
    _output = output;
    _sampleRate = sampleRate > 0 ? sampleRate : DefaultSampleRate;
}

bool Audio::IsSilent() {
    return !EnsureOpen();
}

bool Audio::EnsureOpen() {
    if (!_isOpened)
        Open();
    return _card != nullptr;
}

void Audio::Open() {
    // Set before the attempt, so a failed opening is not tried again for each sound; only Close
    // clears it.
    _isOpened = true;
    if (_output == AudioOutput::None)
        return;
    auto card = std::make_unique<Card>();
    if (_output == AudioOutput::Memory) {
        card->device = alcLoopbackOpenDeviceSOFT(nullptr);
        const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                     ALC_STEREO_SOFT,
                                     ALC_FORMAT_TYPE_SOFT,
                                     ALC_FLOAT_SOFT,
                                     ALC_FREQUENCY,
                                     _sampleRate,
                                     0};
        card->context = card->device ? alcCreateContext(card->device, attributes) : nullptr;
    } else {
        card->device = alcOpenDevice(nullptr);
        card->context = card->device ? alcCreateContext(card->device, nullptr) : nullptr;
    }
    // On failure the local card's destructor closes whatever did open, and `_card` stays null,
    // which the rest of the class reads as silence.
    if (!card->context || !alcMakeContextCurrent(card->context)) {
        Log::Info("No sound card could be opened; the game plays on without sound");
        return;
    }
    _card = std::move(card);
    // Each source chooses how it fades with distance.
    alEnable(AL_SOURCE_DISTANCE_MODEL);
    // Turns off pitch shifts from movement.
    alDopplerFactor(0);
    _hasSourceRadius = alIsExtensionPresent("AL_EXT_SOURCE_RADIUS") == AL_TRUE;
}

void Audio::Close() {
    for (const Handle<AudioSource>& source : _sources)
        if (source) {
            // These voices are dropped without ReleaseVoice, because their ids end with the
            // context and must not reach the pool of the next one.
            source->_main.reset();
            source->_oneShots.clear();
        }
    _card.reset();
    _isOpened = false;
    _voiceCount = 0;
    _freeVoices.clear();
    _buffers.clear();
    ++_generation;
}

std::vector<float> Audio::Render(int frames) {
    // Two floats per frame, left and right. They start at zero, so an output other than Memory
    // yields silence of the requested length; a negative count yields nothing.
    std::vector<float> samples(std::size_t(std::max(frames, 0)) * 2);
    if (_output == AudioOutput::Memory && EnsureOpen() && frames > 0)
        alcRenderSamplesSOFT(_card->device, samples.data(), frames);
    return samples;
}

void Audio::Step() {
    if (_card) {
        ReleaseUnusedBuffers();
        // Comes before the sources refresh, since they measure their spread from the ears set
        // here.
        PlaceListener();
    }
    std::erase_if(_sources, [](const Handle<AudioSource>& source) { return !source; });
    for (const Handle<AudioSource>& source : _sources)
        source->Refresh();
}

void Audio::SetDecibels(std::string_view parameter, float decibels) {
    // A NaN is stored as silence, as it would otherwise spread through the product of all levels.
    _decibels.insert_or_assign(std::string(parameter), std::isnan(decibels) ? SilentDecibels : decibels);
    if (_card)
        PlaceListener();
}

float Audio::Decibels(std::string_view parameter) const {
    const auto found = _decibels.find(parameter);
    return found == _decibels.end() ? 0 : found->second;
}

void Audio::PlaceListener() {
    // The levels multiply, so decibels add up: two parameters at -20 give 0.01, and a single one
    // at -80 mutes the whole mix.
    float gain = Clamp01(AudioListener::Volume());
    for (const auto& [name, decibels] : _decibels)
        gain *= GainOf(decibels);
    alListenerf(AL_GAIN, gain);

    std::erase_if(_listeners, [](const Handle<AudioListener>& listener) { return !listener; });
    // Without a listener the view hears, so that positional sound still matches the picture.
    const Camera* view = _listeners.empty() ? Camera::Main() : nullptr;
    if (_listeners.empty() && !view)
        return;
    const SceneObject& ears = view ? view->Object() : _listeners.back()->Object();
    _ears = ears.Position();
    const Vec3 position = ToOpenAl(_ears);
    const Vec3 at = ToOpenAl(ears.Forward());
    const Vec3 up = ToOpenAl(ears.Up());
    const ALfloat orientation[] = {at.x, at.y, at.z, up.x, up.y, up.z};
    alListener3f(AL_POSITION, position.x, position.y, position.z);
    alListenerfv(AL_ORIENTATION, orientation);
}

std::uint32_t Audio::BufferOf(const AudioClipPtr& clip) {
    if (!clip || !EnsureOpen())
        return 0;
    Buffer& buffer = _buffers[clip.get()];
    // The map is keyed by address, and a new clip may get the address of one that has died.
    // Comparing the weak pointer tells them apart; a stale buffer is then deleted and uploaded
    // anew.
    if (buffer.id != 0 && buffer.clip.lock() == clip)
        return buffer.id;
    if (buffer.id != 0)
        alDeleteBuffers(1, &buffer.id);
    const std::vector<std::int16_t> pcm = ToPcm(clip->Samples());
    // Clears any earlier error, so that the check below speaks for this upload alone.
    alGetError();
    alGenBuffers(1, &buffer.id);
    alBufferData(buffer.id, AL_FORMAT_MONO16, pcm.data(), ALsizei(pcm.size() * sizeof(std::int16_t)),
                 clip->SampleRate());
    if (alGetError() != AL_NO_ERROR) {
        Log::Warning("The sound card refused a clip of {} samples", pcm.size());
        alDeleteBuffers(1, &buffer.id);
        _buffers.erase(clip.get());
        return 0;
    }
    buffer.clip = clip;
    return buffer.id;
}

void Audio::ReleaseUnusedBuffers() {
    // A clip nobody holds any more is no longer attached to a voice either.
    std::erase_if(_buffers, [](auto& entry) {
        if (!entry.second.clip.expired())
            return false;
        alDeleteBuffers(1, &entry.second.id);
        return true;
    });
}

std::uint32_t Audio::AcquireVoice() {
    if (!EnsureOpen())
        return 0;
    // Voices are never deleted one by one, so `_voiceCount` counts those made, whether in use or
    // free, and reuse has to come before the limit is checked.
    if (!_freeVoices.empty()) {
        const std::uint32_t voice = _freeVoices.back();
        _freeVoices.pop_back();
        return voice;
    }
    if (_voiceCount >= MaxVoices)
        return 0;
    alGetError();
    ALuint voice = 0;
    alGenSources(1, &voice);
    if (alGetError() != AL_NO_ERROR)
        return 0;
    ++_voiceCount;
    return voice;
}

void Audio::ReleaseVoice(std::uint32_t voice) {
    if (voice == 0 || !_card)
        return;
    // The buffer is detached because OpenAL refuses to delete one that a source still holds, which
    // would defeat ReleaseUnusedBuffers.
    alSourceStop(voice);
    alSourcei(voice, AL_BUFFER, 0);
    _freeVoices.push_back(voice);
}

} // namespace Engine
