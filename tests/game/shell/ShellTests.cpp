/*
 * Covers the objects that hold the game together across scenes: singletons, the persistent root
 * with its manager and event bus, and the code that asks for a scene. Tests that load scenes
 * register a two-entry scene list first, then load and step so that the change and the removal of
 * copies can happen. The others build the few objects they need by hand.
 */
#include "content/PersistentRoot.h"
#include "engine/scene/Scene.h"
#include "game/abilities/Data.h"
#include "game/shell/FPSCounter.h"
#include "game/shell/GameManager.h"
#include "game/shell/Loading.h"
#include "game/shell/MainObject.h"
#include "game/shell/SceneController.h"
#include "support/game/GameTestApp.h"

#include <gmock/gmock.h>

namespace Testing {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// A singleton that counts its one-time set-ups.
class Counted final : public Singleton<Counted> {
public:
    int awakenings = 0;

protected:
    // Called when an instance is registered, not whenever one is created, so the count stays 0 for
    // an instance that is not the registered one.
    void AwakeSingletone() override { ++awakenings; }
};

TEST(Singleton, TheFirstLiveInstanceIsRegisteredOnceAndAnotherIsFoundWhenItGoes) {
    TestApp app;
    EXPECT_EQ(Counted::Instance(), nullptr);

    SceneObject& first = SceneObject::Create("first");
    Counted& registered = first.Add<Counted>();
    Counted& second = SceneObject::Create("second").Add<Counted>();

    EXPECT_EQ(Counted::Instance(), &registered);
    EXPECT_EQ(registered.awakenings, 1);
    EXPECT_EQ(second.awakenings, 0) << "a second one is neither registered nor set up";

    first.Destroy();
    app.Step();
    // This check must come before Instance(). It only reports whether something is registered,
    // while Instance() searches for a live one, registers it and sets it up, which would make this
    // check fail.
    EXPECT_FALSE(Counted::InstanceIsNotNull());
    EXPECT_EQ(Counted::Instance(), &second);
    EXPECT_EQ(second.awakenings, 1);
}

/// Scene 0 and scene 1 each build the persistent root and the ability store beside a marker object.
void UseTwoScenes() {
    Scene::Get().SetSceneList({{"Menu",
                                [] {
                                    Content::BuildPersistentRoot();
                                    Content::BuildSceneData();
                                    SceneObject::Create("menu marker");
                                }},
                               {"Level", [] {
                                    Content::BuildPersistentRoot();
                                    Content::BuildSceneData();
                                    // Created last, so that the scene controller test can
                                    // recognise it as the last root of the loaded scene.
                                    SceneObject::Create("level marker");
                                }}});
}

TEST(MainObject, TheFirstRootLivesThroughLoadsAndLaterCopiesRemoveThemselves) {
    GameTestApp app;
    UseTwoScenes();
    Scene::Get().Load(0);
    app.Step();
    // Remembers the instances from the first load, against which the later loads are compared.
    const Handle<MainObject> root = MainObject::Instance();
    const Handle<GameManager> manager = GameManager::Instance();
    ASSERT_TRUE(root);

    // Going to the other scene and back builds the root two more times. The second step gives each
    // copy time to remove itself, so that one root is left.
    for (const int index : {1, 0}) {
        Scene::Get().Load(index);
        app.Step(2);
        EXPECT_EQ(MainObject::Instance(), root.Get());
        EXPECT_EQ(GameManager::Instance(), manager.Get());
        EXPECT_EQ(Scene::Get().FindAll<MainObject>().size(), 1U);
        EXPECT_EQ(manager->Data.Get(), Scene::Get().Find<Data>()) << "the manager knows this scene's store";
    }
    EXPECT_THAT(app.DesignEvents(), ElementsAre("session:start")) << "the copies never start";
}

TEST(SceneController, ALevelRequestOnTheBusLoadsItAndABadIndexIsAnErrorThatChangesNothing) {
    GameTestApp app;
    UseTwoScenes();
    Scene::Get().Load(0);
    app.Step();

    // The list has indexes 0 and 1, so 7 is out of range. Two steps would be enough for a wrongly
    // accepted load to show.
    Bus()->OnLoadSceneRequested.Raise(7);
    app.Step(2);
    EXPECT_THAT(app.TakeLog(Log::Level::Error), ElementsAre(HasSubstr("Cannot load scene 7")));
    EXPECT_EQ(Scene::Get().Index(), 0);

    Bus()->OnLoadSceneRequested.Raise(1);
    app.Step();
    EXPECT_EQ(Scene::Get().Name(), "Level");
    EXPECT_EQ(Scene::Get().Roots().back()->Name(), "level marker");
}

TEST(Loading, LoadsTheFirstLevel) {
    GameTestApp app;
    UseTwoScenes();
    Scene::Get().Load(0);
    app.Step();

    // The scene list must have an entry at FirstLevelIndex, or there would be nothing to load.
    SceneObject::Create("boot").Add<Loading>().LoadSceneAsync();
    app.Step();

    EXPECT_EQ(Scene::Get().Index(), Loading::FirstLevelIndex);
}

TEST(EventManager, RaisingWithNobodyListeningOrWithoutABusDoesNothing) {
    TestApp app;
    EXPECT_EQ(Bus(), nullptr);
    SceneObject& root = SceneObject::Create("root");
    GameManager& manager = root.Add<GameManager>();
    EXPECT_EQ(Bus(), nullptr) << "a manager without its bus";
    // Bus() is null without a manager and also while the manager has no event manager, so callers
    // have to allow for both.
    manager.EventManager = root.Add<EventManager>();
    ASSERT_NE(Bus(), nullptr);

    Bus()->OnGameOver.Raise(true);
    Bus()->OnPlayerCaught.Raise("YOU", true);
    Bus()->OnHiderInvisibilityChanged.Raise(root, false);
    app.Step();
    EXPECT_EQ(Time::TargetFrameRate(), GameManager::TargetFrameRate);
}

TEST(FPSCounter, ShowsTheSmoothedFrameTimeAndRate) {
    TestApp app;
    app.frameTime = 0.02F;
    const auto& counter = SceneObject::Create("overlay").Add<Vantro::FPSCounter>();
    // Enough frames for the smoothed value to settle on the constant frame time. At 0.02 seconds
    // that is 20 ms, and 1 / 0.02 gives 50 frames per second.
    app.Step(200);

    EXPECT_NEAR(counter.SmoothedDeltaTime(), 0.02F, 1e-4F);
    EXPECT_EQ(Vantro::FPSCounter::FrameRateText(counter.SmoothedDeltaTime()), "20.0 ms (50 FPS)");
    EXPECT_EQ(Vantro::FPSCounter::FrameRateText(0), "0.0 ms (0 FPS)") << "the first frame divides by nothing";
}

} // namespace
} // namespace Testing
