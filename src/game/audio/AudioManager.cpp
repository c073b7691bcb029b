/*
 * Plays countdown ticks and jingles through two separate sources, driven by the timer and state
 * events of the bus. OnStart first fills in missing sources and restores the stored mute, then
 * subscribes. Muting turns down the listener and, if there is one, the mixer; the handlers do not
 * check it, so ticks and jingles keep running silently.
 */
#include "game/audio/AudioManager.h"

#include "engine/core/Preferences.h"
#include "game/shell/GameManager.h"
#include "game/ui/MatchView.h"

namespace Vantro::Audio {
namespace {

constexpr float TickBaseVolume = 0.1F;
constexpr float TickVolumeRise = 0.4F;
/// The volume rises over the seconds from 40 down to 15.
constexpr float TickRiseFrom = 40;
constexpr float TickRiseSeconds = 25;

AudioSource& AddFlatSource(SceneObject& object) {
    AudioSource& source = object.Add<AudioSource>();
    source.spatial.blend = 0;
    return source;
}

bool PhaseTicks(GameState state) {
    return state == GameState::Lobby || state == GameState::Hiding || state == GameState::Seeking ||
           state == GameState::GameOver;
}

} // namespace

void AudioManager::OnStart() {
    if (!globalSource)
        globalSource = AddFlatSource(Object());
    if (!tickingSource)
        tickingSource = AddFlatSource(Object());
    // Any stored value other than 1, and a missing one, means not muted.
    _isMuted = Preferences::Get().GetInt(MutePrefKey, 0) == 1;
    ApplyMuteState();
    // Without a bus there are no ticks or phase jingles, but muting and the result jingle still
    // work.
    if (EventManager* bus = Bus()) {
        Keep(bus->OnTimerUpdated.Subscribe(*this, &AudioManager::HandleTimerUpdated));
        Keep(bus->OnGameStateChanged.Subscribe(*this, &AudioManager::HandleGameStateChanged));
    }
}

void AudioManager::ToggleMute() {
    SetMute(!_isMuted);
}

void AudioManager::SetMute(bool mute) {
    _isMuted = mute;
    Preferences& preferences = Preferences::Get();
    preferences.SetInt(MutePrefKey, mute ? 1 : 0);
    preferences.Save();
    ApplyMuteState();
}

void AudioManager::ApplyMuteState() {
    AudioListener::SetVolume(_isMuted ? 0 : 1);
    if (masterMixer)
        masterMixer->SetDecibels(masterVolumeParam, _isMuted ? MutedDecibels : 0);
}

void AudioManager::PlayGameOverSound(bool huntersWon) {
    PlayJingle(huntersWon ? huntersWinSound : hidersWinSound);
}

void AudioManager::PlayJingle(const AudioClipPtr& clip) {
    if (clip && globalSource)
        globalSource->PlayOneShot(clip);
}

float AudioManager::TickVolume(int timeLeft) {
    // With 39 seconds left the share is 1/25, giving 0.116; with 30 it is 10/25, giving 0.26. From
    // 15 down the clamp holds it at 0.5.
    return TickBaseVolume + TickVolumeRise * Clamp01((TickRiseFrom - float(timeLeft)) / TickRiseSeconds);
}

void AudioManager::HandleTimerUpdated(int timeLeft) {
    AudioSource* source = tickingSource;
    if (!source)
        return;
    const bool ticks =
        MatchView::HasMatchLoop() && PhaseTicks(MatchView::State()) && timeLeft >= 1 && timeLeft <= FirstTickSecond;
    if (!ticks) {
        source->Stop();
        return;
    }
    // Set before the tick is played, so that the tick starts at the loudness for this second.
    source->volume = TickVolume(timeLeft);
    // The parity carries over from phase to phase, and advances even when a clip is missing.
    const AudioClipPtr& tick = _currentTickIndex % 2 == 0 ? tickSound1 : tickSound2;
    if (tick)
        source->PlayOneShot(tick);
    ++_currentTickIndex;
}

void AudioManager::HandleGameStateChanged(GameState state) {
    switch (state) {
    case GameState::Lobby:
        if (AudioSource* source = tickingSource)
            source->Stop();
        break;
    case GameState::Hiding:
        // A hunter gets no jingle in this phase and hears the start sound when Seeking begins. A
        // hider hears the start sound now and the hunters' arrival then.
        if (!MatchView::IsLocalHunter())
            PlayJingle(gameStartSound);
        break;
    case GameState::Seeking: PlayJingle(MatchView::IsLocalHunter() ? gameStartSound : huntersAppearSound); break;
    default: break;
    }
}

} // namespace Vantro::Audio
