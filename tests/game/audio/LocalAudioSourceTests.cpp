/*
 * Checks the sounds a character makes: which of its sources plays them, when they are muted, and
 * how the caught sound survives the character. Character builds the component with a clip in every
 * slot and records what the sources on its own object begin to play. The caught sound plays from a
 * separate object in the scene, so the tests look for it among the scene's roots and not in that
 * record.
 */
#include "engine/scene/Scene.h"
#include "game/audio/LocalAudioSource.h"
#include "support/engine/TestApp.h"

#include <gmock/gmock.h>

namespace Testing {
namespace {

using Vantro::Audio::LocalAudioSource;

// The length sets how long the sound plays: 0.5 s makes 4000 samples. Every call gives a distinct
// object, so clips can be compared by pointer.
AudioClipPtr Clip(float seconds = 0.1F) {
    return std::make_shared<AudioClip>(std::vector<float>(std::size_t(seconds * 8000)), 8000);
}

/// A character's sound component with every clip set, and the clips its sources begin.
struct Character {
    // Handles turn false once their object is destroyed, which the test of the caught sound relies
    // on.
    Handle<SceneObject> body;
    Handle<LocalAudioSource> sounds;
    std::vector<AudioClipPtr> played;
    std::vector<Subscription> listeners;

    // The position is away from the origin so that a sound left at the default place would be
    // noticed.
    Character() {
        SceneObject& object = SceneObject::CreateInactive("Bot");
        object.SetPosition({3, 0, 4});
        LocalAudioSource& source = object.Add<LocalAudioSource>();
        source.footstepClips = {Clip(), Clip()};
        source.shootClip = Clip();
        source.paintStartClip = Clip();
        source.paintLoopClip = Clip();
        source.deathClip = Clip(0.5F);
        source.whistleClip = Clip();
        object.SetActive(true);
        body = object;
        sounds = source;
        // No step is needed first: activating the object has already made its sources. Only
        // sources present now are listened to, so one made later on another object is not
        // recorded.
        for (AudioSource* audio : object.GetAll<AudioSource>())
            listeners.push_back(audio->OnPlayed.Subscribe(
                [this](const AudioClipPtr& clip, float /*volume*/) { played.push_back(clip); }));
    }

    // Makes six calls, of which at most five can show up in played, since the caught sound starts
    // elsewhere.
    void PlayEverything() {
        sounds->PlayFootstep();
        sounds->PlayShoot();
        sounds->PlayPaintStart();
        sounds->PlayPaintLoop();
        sounds->PlayWhistle();
        sounds->PlayDeath();
    }
};

// The sources are found in a fixed order, the one for single sounds first and the looping one
// second.
TEST(LocalAudioSource, MakesTwoPositionalSourcesOneOfThemLooping) {
    TestApp app;
    Character character;
    const std::vector<AudioSource*> sources = character.body->GetAll<AudioSource>();
    ASSERT_EQ(sources.size(), 2U);
    EXPECT_EQ(sources[0], character.sounds->audioSource.Get());
    EXPECT_EQ(sources[1], character.sounds->loopingAudioSource.Get());
    EXPECT_EQ(sources[0]->spatial.blend, 1);
    EXPECT_EQ(sources[1]->spatial.blend, 1);
    EXPECT_TRUE(sources[1]->loop);

    character.sounds->PlayPaintLoop();
    EXPECT_TRUE(sources[1]->IsPlaying());
    EXPECT_EQ(sources[1]->clip, character.sounds->paintLoopClip);
    character.sounds->StopPaintLoop();
    EXPECT_FALSE(sources[1]->IsPlaying());
}

TEST(LocalAudioSource, ABotMutedForTheHiderIsHeardOnlyWhenItWhistles) {
    TestApp app;
    Character character;
    character.sounds->IsMutedForLocalHider = true;
    character.PlayEverything();
    EXPECT_THAT(character.played, testing::ElementsAre(character.sounds->whistleClip));
    // The character is the only root, so the muted caught sound did not even create its temporary
    // object.
    EXPECT_EQ(Scene::Get().Roots().size(), 1U) << "no caught sound was left behind";

    character.played.clear();
    character.sounds->IsMutedForLocalHider = false;
    character.PlayEverything();
    EXPECT_EQ(character.played.size(), 5U) << "all but the caught sound, which plays from an object of its own";
}

// With two variants, avoiding a repeat means strict alternation. Twelve steps give eleven
// comparisons, which a free random choice would pass only about once in 2048 runs.
TEST(LocalAudioSource, TwoFootstepVariantsAlwaysAlternate) {
    TestApp app;
    Character character;
    for (int i = 0; i < 12; ++i)
        character.sounds->PlayFootstep();
    ASSERT_EQ(character.played.size(), 12U);
    for (std::size_t i = 1; i < character.played.size(); ++i)
        EXPECT_NE(character.played[i], character.played[i - 1]) << i;

    // With a single variant there is nothing else to pick, so the same clip must repeat and not
    // fall silent.
    character.sounds->footstepClips.resize(1);
    character.played.clear();
    character.sounds->PlayFootstep();
    character.sounds->PlayFootstep();
    EXPECT_EQ(character.played.size(), 2U);
}

// The sound is started first and the character destroyed afterwards, so the sound cannot depend on
// anything the character owns.
TEST(LocalAudioSource, TheCaughtSoundOutlivesItsCharacterAndThenGoes) {
    TestApp app;
    Character character;
    character.sounds->PlayDeath();
    character.body->Destroy();
    app.Step();
    EXPECT_FALSE(character.body);

    // The newest root is taken as the temporary object. The check for an empty list comes first
    // because back() on an empty list is undefined.
    SceneObject* temporary = Scene::Get().Roots().empty() ? nullptr : Scene::Get().Roots().back();
    ASSERT_NE(temporary, nullptr);
    EXPECT_EQ(temporary->Name(), LocalAudioSource::DeathSoundObjectName);
    EXPECT_EQ(temporary->Position(), Vec3(3, 0, 4));
    const AudioSource& source = *temporary->Get<AudioSource>();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(source.spatial.blend, 1);
    const Handle<SceneObject> handle = temporary;

    // The clip lasts 0.5 s. The object is still there a little after its end and gone after
    // another 0.1 s, so it cleans itself up without cutting the sound short.
    app.Advance(0.55F);
    EXPECT_TRUE(handle);
    app.Advance(0.1F);
    EXPECT_FALSE(handle);
}

} // namespace
} // namespace Testing
