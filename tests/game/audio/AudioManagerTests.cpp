/*
 * Checks which clips the audio manager plays, how loud they are, and how muting is applied and
 * remembered. Sounds builds a manager with a different clip in each slot and, once Listen() is
 * called, records what its two sources begin to play. Some tests let a real match loop run its
 * timer, while others call the manager's handlers directly with chosen seconds or states. Listen()
 * has to follow the first step, because the sources do not exist before then.
 */
#include "engine/core/Preferences.h"
#include "game/audio/AudioManager.h"
#include "support/engine/TestApp.h"
#include "support/game/MatchStage.h"

#include <gmock/gmock.h>

namespace Testing {
namespace {

using Vantro::GameState;
using Vantro::PlayerRole;
using Vantro::Audio::AudioManager;

// Makes a silent clip at 8000 samples a second, so the default 0.1 s is 800 samples. Each call
// returns a new object, which lets the tests tell clips apart by pointer although they all sound
// the same.
AudioClipPtr Clip(float seconds = 0.1F) {
    return std::make_shared<AudioClip>(std::vector<float>(std::size_t(seconds * 8000)), 8000);
}

/// An audio manager with every clip set, and what its two sources begin to play.
struct Sounds {
    AudioClipPtr tick1 = Clip(), tick2 = Clip(), start = Clip(), hidersWin = Clip(), huntersWin = Clip(),
                 appear = Clip();
    Handle<AudioManager> manager;
    std::vector<std::pair<AudioClipPtr, float>> ticks;
    std::vector<AudioClipPtr> jingles;
    // The callbacks capture this, so a Sounds must stay where it was built for as long as these
    // subscriptions are held.
    Subscription tickListener, jingleListener;

    // The object is inactive while the clips and mixer are set, so the manager does not wake up
    // with empty slots.
    explicit Sounds(std::shared_ptr<AudioMixer> mixer = nullptr) {
        SceneObject& object = SceneObject::CreateInactive("Audio");
        AudioManager& audio = object.Add<AudioManager>();
        audio.masterMixer = std::move(mixer);
        audio.tickSound1 = tick1;
        audio.tickSound2 = tick2;
        audio.gameStartSound = start;
        audio.hidersWinSound = hidersWin;
        audio.huntersWinSound = huntersWin;
        audio.huntersAppearSound = appear;
        object.SetActive(true);
        manager = audio;
    }

    /// Call once the manager has started and made its sources.
    void Listen() {
        tickListener = manager->tickingSource->OnPlayed.Subscribe(
            [this](const AudioClipPtr& clip, float volume) { ticks.emplace_back(clip, volume); });
        jingleListener = manager->globalSource->OnPlayed.Subscribe(
            [this](const AudioClipPtr& clip, float /*volume*/) { jingles.push_back(clip); });
    }
};

// The mute state has to reach three places at once: the listener's volume, the mixer's
// MasterVolume and the stored preference. The second manager knows of it only through the
// preference.
TEST(AudioManager, MutingSilencesTheListenerAndTheMixerAndIsRememberedAcrossScenes) {
    TestApp app;
    auto mixer = std::make_shared<AudioMixer>();
    {
        Sounds sounds(mixer);
        app.Step();
        EXPECT_FALSE(sounds.manager->IsMuted());
        EXPECT_EQ(AudioListener::Volume(), 1);

        sounds.manager->ToggleMute();
        EXPECT_EQ(AudioListener::Volume(), 0);
        EXPECT_EQ(mixer->Decibels("MasterVolume"), AudioManager::MutedDecibels);
        EXPECT_EQ(Preferences::Get().GetInt(AudioManager::MutePrefKey), 1);
        // The first manager is gone before the second is made, as when a scene is left.
        sounds.manager->Object().Destroy();
        app.Step();
    }
    // Sets the volume back by hand, so that the 0 checked below can only come from the new manager
    // applying the stored mute.
    AudioListener::SetVolume(1);
    Sounds next(mixer);
    app.Step();
    EXPECT_TRUE(next.manager->IsMuted());
    EXPECT_EQ(AudioListener::Volume(), 0);

    next.manager->SetMute(false);
    EXPECT_EQ(AudioListener::Volume(), 1);
    EXPECT_EQ(mixer->Decibels("MasterVolume"), 0);
    EXPECT_EQ(Preferences::Get().GetInt(AudioManager::MutePrefKey), 0);
}

// Runs real phases with short times, so the seconds come from the match loop and not from the
// test.
TEST(AudioManager, TicksRiseInVolumeAndAlternateAcrossPhases) {
    TestApp app;
    MatchStage stage;
    stage.AddMatch(Vantro::GameSettings{.LobbyTime = 3, .HidingTime = 2, .HunterDomeWaitTime = 2});
    Sounds sounds;
    app.Step();
    sounds.Listen();
    ASSERT_TRUE(
        app.AdvanceUntil([] { return Vantro::GameLoopManager::Instance()->CurrentState() == GameState::Lobby; }, 1));

    // The lobby announces 3, 2, 1 and 0; the 0 ends the phase in silence.
    ASSERT_TRUE(
        app.AdvanceUntil([] { return Vantro::GameLoopManager::Instance()->CurrentState() == GameState::Hiding; }, 5));
    ASSERT_GE(sounds.ticks.size(), 3U);
    EXPECT_EQ(sounds.ticks[0].first, sounds.tick1);
    EXPECT_EQ(sounds.ticks[1].first, sounds.tick2);
    EXPECT_EQ(sounds.ticks[2].first, sounds.tick1);
    EXPECT_FLOAT_EQ(sounds.ticks[0].second, 0.5F);
    // The next phase's first tick lands at this index, and its parity tells which clip is due:
    // after 3 lobby ticks the index is 3, which is odd, so the second clip plays.
    const std::size_t lobbyTicks = sounds.ticks.size();
    ASSERT_TRUE(
        app.AdvanceUntil([] { return Vantro::GameLoopManager::Instance()->CurrentState() == GameState::Seeking; }, 5));
    ASSERT_GT(sounds.ticks.size(), lobbyTicks);
    EXPECT_EQ(sounds.ticks[lobbyTicks].first, lobbyTicks % 2 == 0 ? sounds.tick1 : sounds.tick2)
        << "the parity carries over into the next phase";
}

TEST(AudioManager, TickVolumeAndTheSecondsThatTick) {
    TestApp app;
    MatchStage stage;
    // The long lobby keeps the loop in one ticking phase while the test feeds in seconds by hand.
    Vantro::GameLoopManager& loop = stage.AddMatch(Vantro::GameSettings{.LobbyTime = 100});
    Sounds sounds;
    sounds.manager->tickSound2 = nullptr;
    app.Step();
    sounds.Listen();
    ASSERT_TRUE(app.AdvanceUntil([&] { return loop.CurrentState() == GameState::Lobby; }, 1));
    // Drops whatever the loop's own timer has already played, leaving only the ticks caused by the
    // calls below.
    sounds.ticks.clear();

    for (const int seconds : {40, 39, 38, 15, 3, 0})
        sounds.manager->HandleTimerUpdated(seconds);
    // The missing second clip plays nothing but still takes its turn.
    ASSERT_EQ(sounds.ticks.size(), 2U);
    // The two ticks heard are about 0.116 and 0.5 loud. Both use the first clip, so a silent turn
    // of the missing clip lies between them.
    EXPECT_NEAR(sounds.ticks[0].second, 0.116F, 0.001F);
    EXPECT_FLOAT_EQ(sounds.ticks[1].second, 0.5F);
    EXPECT_EQ(sounds.ticks[0].first, sounds.tick1);
    EXPECT_EQ(sounds.ticks[1].first, sounds.tick1);
    EXPECT_FALSE(sounds.manager->tickingSource->IsPlaying());
}

// Covers two separate reasons for silence: first there is no match loop at all, then there is one
// whose state is still None.
TEST(AudioManager, NoTicksOutsideAMatchOrWhileRolesAreDrawn) {
    TestApp app;
    Sounds sounds;
    app.Step();
    sounds.Listen();
    sounds.manager->HandleTimerUpdated(10);
    EXPECT_THAT(sounds.ticks, testing::IsEmpty());

    MatchStage stage;
    Vantro::GameLoopManager& loop = stage.AddMatch();
    app.Step();
    // Makes sure the loop has not moved on yet, or the silence below would prove nothing about
    // this state.
    ASSERT_EQ(loop.CurrentState(), GameState::None);
    sounds.manager->HandleTimerUpdated(10);
    EXPECT_THAT(sounds.ticks, testing::IsEmpty());
}

// Both roles hear the start sound when hiding begins, but only a hider hears the hunters appear
// when seeking begins.
TEST(AudioManager, JinglesFollowTheHumansRole) {
    for (const PlayerRole role : {PlayerRole::Hider, PlayerRole::Hunter}) {
        SCOPED_TRACE(ToString(role));
        TestApp app;
        MatchStage stage;
        stage.AddRoles().currentRole = role;
        Sounds sounds;
        app.Step();
        sounds.Listen();
        sounds.manager->HandleGameStateChanged(GameState::Hiding);
        sounds.manager->HandleGameStateChanged(GameState::Seeking);
        // True picks the hunters' win sound and false the hiders', so the two roles between them
        // cover both values.
        sounds.manager->PlayGameOverSound(role == PlayerRole::Hunter);
        if (role == PlayerRole::Hider)
            EXPECT_THAT(sounds.jingles, testing::ElementsAre(sounds.start, sounds.appear, sounds.hidersWin));
        else
            EXPECT_THAT(sounds.jingles, testing::ElementsAre(sounds.start, sounds.huntersWin));
    }
}

} // namespace
} // namespace Testing
