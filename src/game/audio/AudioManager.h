#pragma once

#include "engine/audio/AudioSource.h"
#include "game/match/GameState.h"
#include "game/shell/Singleton.h"

#include <memory>
#include <string>

namespace Vantro::Audio {

/// The scene's own sound: the global mute, which is kept in the preferences, the countdown ticks with their rising
/// volume, and the phase and result jingles. All of it is heard the same everywhere.
class AudioManager final : public Singleton<AudioManager> {
public:
    /// The preference that holds the mute flag: 1 is muted.
    static constexpr std::string_view MutePrefKey = "GameIsMuted";
    /// Mixer level of the whole mix while muted.
    static constexpr float MutedDecibels = -80;
    /// Ticks play while this many seconds or fewer are left, down to 1.
    static constexpr int FirstTickSecond = 39;

    /// Its volume parameter is set as well as the listener's when muting; may be empty.
    std::shared_ptr<AudioMixer> masterMixer;
    std::string masterVolumeParam = "MasterVolume";

    /// The two alternating countdown ticks.
    AudioClipPtr tickSound1;
    AudioClipPtr tickSound2;
    /// When the action starts for the human.
    AudioClipPtr gameStartSound;
    AudioClipPtr hidersWinSound;
    AudioClipPtr huntersWinSound;
    /// To a hider, when the hunters are let out.
    AudioClipPtr huntersAppearSound;

    /// For the jingles; added when the scene leaves it unset.
    Handle<AudioSource> globalSource;
    /// For the ticks; added when the scene leaves it unset.
    Handle<AudioSource> tickingSource;

    bool IsMuted() const { return _isMuted; }
    /// Flips the mute, stores it at once and applies it.
    void ToggleMute();
    /// Sets the mute, stores it at once and applies it.
    void SetMute(bool mute);
    /// The winners' jingle.
    void PlayGameOverSound(bool huntersWon);

    /// The tick volume for that many seconds left: rising from 0.1 toward 0.5 at 15 s.
    static float TickVolume(int timeLeft);

    /// A countdown tick while 1 to 39 seconds of a running phase are left; silence otherwise.
    void HandleTimerUpdated(int timeLeft);
    /// The phase jingles: the start for whoever acts first, the hunters' arrival for a hider.
    void HandleGameStateChanged(GameState state);

protected:
    void OnStart() override;

private:
    void ApplyMuteState();
    void PlayJingle(const AudioClipPtr& clip);

    bool _isMuted = false;
    int _currentTickIndex = 0;
};

} // namespace Vantro::Audio
