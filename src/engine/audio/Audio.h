#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/System.h"

#include <map>
#include <memory>
#include <string>
#include <unordered_map>

namespace Engine {

/// Where the mix goes.
enum class AudioOutput {
    /// The default sound card; without one the game plays on, silent.
    Device,
    /// Memory, a block at a time through Audio::Render: for measuring the mix.
    Memory,
    /// Nowhere, as on a machine without a sound card.
    None,
};

/// The sound card, the mix and the master bus. Nothing is opened until the first sound plays.
class Audio final : public System<Audio> {
public:
    Audio();
    ~Audio();

    /// Sends the mix elsewhere from now on. Sounds playing now are dropped.
    void SetOutput(AudioOutput output, int sampleRate = DefaultSampleRate);
    AudioOutput Output() const { return _output; }
    /// True while nothing can be heard, because there is no sound card or no output.
    bool IsSilent();
    /// Mixes the next `frames` frames as interleaved stereo, when the output is Memory; otherwise gives silence.
    std::vector<float> Render(int frames);
    /// Frames per second of the Memory output.
    int SampleRate() const { return _sampleRate; }

    /// Moves the ears to the live AudioListener and hands the sources' fields to their sounds. Once a frame, after the
    /// camera rig has moved the view.
    void Step();

    /// A level of the master bus, in decibels; -80 and below is silence. Every parameter applies to the whole mix.
    void SetDecibels(std::string_view parameter, float decibels);
    /// 0 for a parameter never set.
    float Decibels(std::string_view parameter) const;

    static constexpr int DefaultSampleRate = 48000;
    static constexpr float SilentDecibels = -80;

private:
    friend class AudioSource;
    friend class AudioListener;

    struct Buffer {
        std::weak_ptr<AudioClip> clip;
        std::uint32_t id = 0;
    };

    void Open();
    void Close();
    bool HasCard() const { return _card != nullptr; }
    /// Opens the output when the first sound needs it; false when there is none.
    bool EnsureOpen();
    /// The buffer that holds `clip` on the sound card, uploaded on first use; 0 when silent.
    std::uint32_t BufferOf(const AudioClipPtr& clip);
    /// A sound card voice, or 0 when there is none to be had.
    std::uint32_t AcquireVoice();
    void ReleaseVoice(std::uint32_t voice);
    void PlaceListener();
    void ReleaseUnusedBuffers();
    /// OpenAL's space is right-handed, so forward is -Z there.
    static Vec3 ToOpenAl(Vec3 v) { return {v.x, v.y, -v.z}; }

    AudioOutput _output = AudioOutput::Device;
    int _sampleRate = DefaultSampleRate;
    bool _isOpened = false;
    /// The device and context; null while silent.
    struct Card;
    std::unique_ptr<Card> _card;
    /// Rises each time the output is replaced, so that sources can tell their voices are gone.
    std::uint64_t _generation = 1;
    bool _hasSourceRadius = false;
    std::size_t _voiceCount = 0;
    std::vector<std::uint32_t> _freeVoices;
    /// Where the live listener is, in the world.
    Vec3 _ears;
    std::unordered_map<const AudioClip*, Buffer> _buffers;
    std::map<std::string, float, std::less<>> _decibels;
    /// In the order they were enabled; the last one hears.
    std::vector<Handle<AudioListener>> _listeners;
    std::vector<Handle<AudioSource>> _sources;
};

} // namespace Engine
