/*
 * The order of events in a scene is checked by having hooks, routines and callbacks append words
 * to one shared list, which a test takes and compares after stepping the app. Component hooks,
 * scene loads, routines, timers and tweens all run on the app's frames, so the number of steps or
 * seconds before each check is part of what is tested. Transforms are checked by their numbers
 * alone.
 */
#include "engine/core/Time.h"
#include "engine/scene/Tween.h"
#include "support/engine/Matchers.h"
#include "support/engine/TestApp.h"

namespace Testing {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Shared by the whole file. Taking it also empties it, so each check sees just what happened since
// the last one.
std::vector<std::string> trace;

std::vector<std::string> TakeTrace() {
    return std::exchange(trace, {});
}

/// Notes each hook in `trace`.
class Probe final : public Component {
public:
    // These callbacks are assigned after Add has returned, so they take effect only where the hook
    // runs later: on an inactive object, during a scene load, or in a later frame.
    std::function<void()> whenCreated;
    std::function<void()> whenUpdated;

private:
    void Note(const char* hook) const { trace.push_back(Object().Name() + " " + hook); }
    void OnCreate() override {
        Note("create");
        if (whenCreated)
            whenCreated();
    }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnUpdate() override {
        Note("update");
        if (whenUpdated)
            whenUpdated();
    }
    void OnLateUpdate() override { Note("late"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
};

class Plain final : public Component {};

// Placed in a routine's body, it shows when the routine's locals are destroyed, whether it
// finished, threw or was stopped halfway.
struct NoteWhenDestroyed {
    ~NoteWhenDestroyed() { trace.emplace_back("cleaned up"); }
};

TEST(Scene, HooksFollowActivationAndDestructionWaitsForTheFrameToEnd) {
    TestApp app;
    SceneObject& root = SceneObject::CreateInactive("root");
    const Handle<Probe> probe = root.AddChild("a").Add<Probe>();
    EXPECT_THAT(TakeTrace(), IsEmpty());

    root.SetActive(true);
    // Creation and enabling happen inside SetActive; the start hook waits for the next frame.
    EXPECT_THAT(TakeTrace(), ElementsAre("a create", "a enable"));
    app.Step();
    EXPECT_THAT(TakeTrace(), ElementsAre("a start", "a update", "a late"));

    root.SetActive(false);
    app.Step();
    root.SetActive(true);
    root.Destroy();
    // The object lives on until the frame ends, so the handle still holds and the coming step runs
    // update and late before disable and destroy. Being switched on again brings neither a second
    // create nor a second start.
    EXPECT_TRUE(probe);
    app.Step();
    EXPECT_THAT(TakeTrace(), ElementsAre("a disable", "a enable", "a update", "a late", "a disable", "a destroy"));

    // The old handle must stay empty even when a new object moves into the place it pointed to.
    SceneObject::Create("takes the freed slots").Add<Plain>();
    EXPECT_FALSE(probe);
    EXPECT_THROW(probe->Object(), NullHandleError);
}

TEST(Scene, AnObjectDestroyedInItsCreationHookNeverStarts) {
    TestApp app;
    SceneObject& object = SceneObject::CreateInactive("a");
    object.Add<Probe>().whenCreated = [&] { object.Destroy(); };
    object.SetActive(true);
    app.Step();
    // It was never enabled, so there is no disable either; destroy still answers create.
    EXPECT_THAT(TakeTrace(), ElementsAre("a create", "a destroy"));
}

TEST(Scene, AnExceptionEndsOnlyItsOwnCall) {
    TestApp app;
    SceneObject::Create("a").Add<Probe>().whenUpdated = [] { throw std::runtime_error("boom"); };
    SceneObject::Create("b").Add<Probe>();
    app.Step();
    // The throwing object keeps its late update, and the other object its update. Creation notes
    // are in the list too, so the check asks only for these two.
    EXPECT_THAT(TakeTrace(), testing::IsSupersetOf({"b update", "a late"}));
    EXPECT_THAT(app.TakeLog(Log::Level::Exception), ElementsAre("boom (in a)"));
}

TEST(Scene, ALoadHappensBetweenFramesAndKeepsPersistentRoots) {
    TestApp app;
    Scene& scene = Scene::Get();
    bool foundLaterObject = false;
    const auto buildOld = [] {
        SceneObject::Create("old").Add<Probe>();
        SceneObject::Create("kept").KeepAcrossScenes();
    };
    const auto buildNew = [&] {
        // The lookup succeeds although the other object is built afterwards, because during a load
        // creation hooks wait until the whole build function has run.
        SceneObject::Create("new").Add<Probe>().whenCreated = [&] { foundLaterObject = scene.Find<Plain>(); };
        SceneObject::Create("later").Add<Plain>();
    };
    scene.SetSceneList({{"Old", buildOld}, {"New", buildNew}});
    const Subscription notice = scene.OnUnloaded.Subscribe([] { trace.emplace_back("unloaded"); });
    scene.Load(0);
    app.Step(2);
    TakeTrace();

    // The list has scenes 0 and 1. A refused index logs an error and leaves the present scene
    // running.
    EXPECT_FALSE(scene.Load(2));
    EXPECT_THAT(app.TakeLog(Log::Level::Error), ElementsAre(HasSubstr("scene 2")));
    EXPECT_TRUE(scene.Load(1));
    app.Step();
    // Load only books the change: the old scene still gets its full frame, and the new one is
    // created at the end of it, with its start left for the frame after.
    EXPECT_THAT(TakeTrace(), ElementsAre("old update", "old late", "old disable", "old destroy", "unloaded",
                                         "new create", "new enable"));
    EXPECT_TRUE(foundLaterObject);
    EXPECT_EQ(scene.Name(), "New");
    EXPECT_EQ(scene.Roots().front()->Name(), "kept");
}

TEST(Scene, TransformsComposeThroughParents) {
    TestApp app;
    SceneObject& parent = SceneObject::Create("parent");
    SceneObject& child = parent.AddChild("child", {0, 0, 1});
    EXPECT_THAT(child.Position(), IsNear(Vec3(0, 0, 1), 1e-5));

    parent.SetPlacement({{1, 0, 0}, FromEuler({0, 90, 0})});
    parent.SetLocalScale(Vec3{2});
    // The scale makes (0, 0, 1) into (0, 0, 2), the turn makes that (2, 0, 0), and the parent's
    // position adds 1.
    EXPECT_THAT(child.Position(), IsNear(Vec3(3, 0, 0), 1e-5));
    EXPECT_THAT(child.Forward(), IsNear(Axis::Right, 1e-5));

    child.SetPosition({1, 4, 0});
    // Backwards through the parent: (1, 4, 0) less (1, 0, 0) is (0, 4, 0), and halved by the scale
    // it is (0, 2, 0).
    EXPECT_THAT(child.LocalPosition(), IsNear(Vec3(0, 2, 0), 1e-5));
}

Routine Inner(bool throws) {
    trace.emplace_back("inner");
    co_await Seconds{1};
    if (throws)
        throw std::runtime_error("boom");
}

Routine Outer(bool throws) {
    const NoteWhenDestroyed note;
    // The inner routine runs as part of this one: its exception comes out here and skips the rest
    // of the body.
    co_await Inner(throws);
    trace.emplace_back("between");
    co_await EndOfFrame{};
    trace.emplace_back("drawn");
    co_await RealSeconds{1};
    trace.emplace_back("done");
}

TEST(Routine, RunsAtOnceWaitsOnItsClocksAndSurvivesDisabling) {
    TestApp app;
    Plain& owner = SceneObject::Create("a").Add<Plain>();
    const TaskHandle routine = owner.StartRoutine(Outer(false));
    owner.SetEnabled(false);
    // A step is a sixtieth of a second, so the one-second wait is still open after 59 and ends on
    // the 60th. The wait for the end of the frame is then over within that same step.
    app.Step(59);
    EXPECT_THAT(TakeTrace(), ElementsAre("inner"));
    app.Step();
    EXPECT_THAT(TakeTrace(), ElementsAre("between", "drawn"));

    // The pause stops game time, but the last wait counts real seconds and runs out all the same.
    const PauseHold pause;
    app.Advance(1);
    EXPECT_THAT(TakeTrace(), ElementsAre("done", "cleaned up"));
    EXPECT_FALSE(routine.IsRunning());
}

Routine SwitchOff(Handle<SceneObject> object) {
    const NoteWhenDestroyed note;
    // Switching off its own object does not cut the routine short in the middle: it goes on to its
    // next wait and is ended there.
    object->SetActive(false);
    trace.emplace_back("still running");
    co_await NextFrame{};
    trace.emplace_back("never");
}

TEST(Routine, EndsWithItsDestructorsOnDeactivationOrAnException) {
    TestApp app;
    SceneObject& object = SceneObject::Create("a");
    Plain& owner = object.Add<Plain>();

    owner.StartRoutine(Outer(true));
    app.Advance(2);
    EXPECT_THAT(TakeTrace(), ElementsAre("inner", "cleaned up"));
    EXPECT_THAT(app.TakeLog(Log::Level::Exception), ElementsAre("boom (in a)"));

    owner.StartRoutine(Outer(false));
    owner.StartRoutine(SwitchOff(object));
    app.Advance(2);
    // The first "cleaned up" belongs to the waiting routine, which is destroyed inside SetActive,
    // before the call returns to the routine that made it.
    EXPECT_THAT(TakeTrace(), ElementsAre("inner", "cleaned up", "still running", "cleaned up"));
}

TEST(Timer, TicksInGameTimeUntilCancelledOrItsOwnerGoes) {
    TestApp app;
    Plain& owner = SceneObject::Create("a").Add<Plain>();
    int limited = 0;
    int endless = 0;
    TaskHandle timer;
    // The callback cancels its own timer while it is running, and reads the handle by reference
    // because it is assigned only once Every returns.
    timer = owner.Every(1, [&] {
        if (++limited == 2)
            timer.Cancel();
    });
    owner.Every(1, [&] { ++endless; });

    {
        const PauseHold pause;
        app.Advance(5);
    }
    // One enormous frame must not bring a burst of ticks: it adds less than the one-second
    // interval to game time.
    app.App().Step(3600);
    EXPECT_EQ(endless, 0);

    app.Advance(3);
    owner.Destroy();
    app.Advance(3);
    EXPECT_EQ(limited, 2);
    EXPECT_EQ(endless, 3);
}

TEST(Tween, PlaysItsStagesInOrderAndEndsOnTheExactValue) {
    TestApp app;
    float value = 0;
    bool completed = false;
    Tween tween;
    tween.Animate(0.5F, 1, 0.5F, Ease::OutBack, [&](float v) { value = v; }).Wait(1).Then([&] { completed = true; });
    SceneObject::Create("a").Add<Plain>().Play(tween);

    app.Advance(0.3F);
    // This easing overshoots its target before settling, so the value passes 1 on the way.
    EXPECT_GT(value, 1);
    app.Advance(1.1F);
    EXPECT_EQ(value, 1);
    // 1.4 seconds have passed: the animation ended at 0.5, and the wait lasts until 1.5.
    EXPECT_FALSE(completed);
    app.Advance(0.1F);
    EXPECT_TRUE(completed);
}

} // namespace
} // namespace Testing
