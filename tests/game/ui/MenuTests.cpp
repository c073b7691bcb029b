/*
 * Checks the menus through their visible state, stored preferences and outgoing events. The
 * settings window maps a slider onto a sensitivity range, animates its sound switch and reports
 * changes to analytics on closing. The gameplay menu shows the buttons that fit the role and the
 * climbing state, and the level button asks for its scene over the event bus. Windows are linked
 * while inactive and then opened through the UI manager, which is when they read their starting
 * values.
 */
#include "engine/core/Preferences.h"
#include "engine/scene/Scene.h"
#include "game/audio/AudioManager.h"
#include "game/ui/GameplayMenu.h"
#include "game/ui/SettingMenu.h"
#include "game/ui/UILevelButton.h"
#include "game/ui/UIManager.h"
#include "sdk/Services.h"
#include "support/engine/TestApp.h"
#include "support/game/MatchStage.h"

#include <gmock/gmock.h>

namespace Testing {
namespace {

using UI::SettingMenu;
using Vantro::PlayerRole;
using Vantro::Audio::AudioManager;

/// Keeps the design events it is sent.
class RecordingAnalytics final : public Sdk::GameAnalytics {
public:
    std::vector<std::pair<std::string, std::optional<float>>> designEvents;

    bool NeedsTrackingAuthorization() const override { return false; }
    void RequestTrackingAuthorization(Sdk::TrackingAuthorizationListener& /*listener*/) override {}
    void Initialize() override {}
    bool IsInitialized() const override { return true; }
    void SendDesignEvent(std::string_view id, std::optional<float> value) override {
        // The id is copied into a string, since the view need not stay valid after the call.
        designEvents.emplace_back(std::string(id), value);
    }
    void SendProgressionEvent(Sdk::ProgressionStatus /*status*/, std::string_view /*progression*/,
                              std::optional<int> /*score*/) override {}
    void SendAdEvent(Sdk::AdAction /*action*/, Sdk::AdType /*type*/, std::string_view /*adSdkName*/,
                     std::string_view /*placement*/, std::optional<Sdk::AdError> /*error*/) override {}
};

/// A settings window with its switch and slider, under a manager that has it open, with or without an audio manager.
struct SettingsScene {
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    Handle<SettingMenu> menu;
    Handle<UI::HorizontalSliderInput> slider;
    Handle<RectTransform> knob;
    Handle<Image> background;
    // Two separate sprites with equal contents: the tests tell on from off by which object the
    // image points to.
    SpritePtr on = std::make_shared<Sprite>();
    SpritePtr off = std::make_shared<Sprite>();

    explicit SettingsScene(bool withAudio) {
        // Analytics has to be installed before the window opens, and the audio manager, if wanted,
        // is created before the window too.
        Sdk::Services::Install({.gameAnalytics = analytics});
        if (withAudio)
            SceneObject::Create("Audio").Add<AudioManager>();
        // Kept inactive while the parts are linked, so that the window and its slider wake with
        // everything in place.
        SceneObject& root = SceneObject::CreateInactive("UI");
        root.Add<RectTransform>();
        SceneObject& window = root.AddChild("Settings");
        window.Add<RectTransform>();
        SettingMenu& settings = window.Add<SettingMenu>();
        SceneObject& track = window.AddChild("Track");
        track.Add<RectTransform>().sizeDelta = {200, 20};
        slider = track.Add<UI::HorizontalSliderInput>();
        slider->handleRect = track.AddChild("Handle").Add<RectTransform>();
        SceneObject& toggle = window.AddChild("Switch");
        toggle.Add<RectTransform>();
        background = toggle.Add<Image>();
        knob = toggle.AddChild("Knob").Add<RectTransform>();
        settings.sensitivitySlider = slider;
        settings.soundCircleRect = knob;
        settings.soundBgImage = background;
        settings.soundBgOn = on;
        settings.soundBgOff = off;
        UI::UIManager& manager = root.Add<UI::UIManager>();
        root.SetActive(true);
        manager.OpenWindow<SettingMenu>();
        menu = settings;
    }

    // The fallback of -1 lies outside the slider's range, so a value that was never stored cannot
    // pass for a real one.
    static float Stored() { return Preferences::Get().GetFloat(SettingMenu::SensitivityPrefKey, -1); }
};

TEST(SettingMenu, MapsTheSliderOntoTheStoredSensitivity) {
    TestApp app;
    SettingsScene scene(true);
    app.Step();
    // The slider's 0 to 1 covers sensitivities from 0.2 to 0.7, so 0.35 sits at (0.35 - 0.2) / 0.5
    // = 0.3. The other way, a handle at 0.5 stores 0.2 + 0.5 * 0.5 = 0.45.
    EXPECT_FLOAT_EQ(scene.slider->Value(), 0.3F) << "the default 0.35";

    for (const auto& [value, stored] : std::vector<std::pair<float, float>>{{1, 0.7F}, {0, 0.2F}, {0.5F, 0.45F}}) {
        scene.slider->OnValueChanged.Raise(value);
        EXPECT_FLOAT_EQ(SettingsScene::Stored(), stored) << value;
    }
    // Unclamped, this would put the handle at (0.8 - 0.2) / 0.5 = 1.2.
    Preferences::Get().SetFloat(SettingMenu::SensitivityPrefKey, 0.8F);
    // A second window is built because the stored value is read when the window opens, not
    // followed afterwards.
    SettingsScene again(true);
    app.Step();
    EXPECT_FLOAT_EQ(again.slider->Value(), 1) << "a stored value beyond the range puts the handle at its end";
}

TEST(SettingMenu, ReportsOnClosingOnlyWhatReallyChanged) {
    TestApp app;
    SettingsScene scene(true);
    app.Step();
    SettingMenu& menu = *scene.menu;

    // Differs from the starting 0.35 by 0.005, too little to count as a change. The two toggles
    // likewise end where they began, so closing has nothing to report. Closing compares start and
    // end and does not count the steps between.
    Preferences::Get().SetFloat(SettingMenu::SensitivityPrefKey, 0.355F);
    menu.ToggleSound();
    menu.ToggleSound();
    menu.OnCloseButtonClicked();
    EXPECT_THAT(scene.analytics->designEvents, testing::IsEmpty());
    EXPECT_FALSE(menu.IsShown());

    UI::UIManager::Instance()->OpenWindow<SettingMenu>();
    // Written after the window has reopened, so it is a change within this visit. It lies at least
    // 0.02 from the earlier values, which is enough to be reported. The single toggle leaves the
    // sound muted, sent as 1.
    Preferences::Get().SetFloat(SettingMenu::SensitivityPrefKey, 0.375F);
    menu.ToggleSound();
    menu.OnCloseButtonClicked();
    EXPECT_THAT(scene.analytics->designEvents,
                testing::ElementsAre(testing::Pair("settings:changed:sensitivity", testing::Optional(0.375F)),
                                     testing::Pair("settings:changed:mute", testing::Optional(1.0F))));

    // What was reported is the new starting point.
    scene.analytics->designEvents.clear();
    // Nothing changed since the last close. If the starting values had not moved on, both events
    // would be sent again.
    menu.OnCloseButtonClicked();
    EXPECT_THAT(scene.analytics->designEvents, testing::IsEmpty());
}

TEST(SettingMenu, TheSoundSwitchSlidesItsKnobAndRestartsFromWhereItIs) {
    TestApp app;
    SettingsScene scene(true);
    app.Step();
    SettingMenu& menu = *scene.menu;
    RectTransform& knob = *scene.knob;
    EXPECT_EQ(knob.LocalPosition().x, menu.circlePositionOn);
    EXPECT_EQ(scene.background->sprite, scene.on);

    menu.ToggleSound();
    EXPECT_TRUE(AudioManager::Instance()->IsMuted());
    // The picture changes with the click itself, while the knob takes some frames to follow.
    EXPECT_EQ(scene.background->sprite, scene.off);
    app.Advance(0.1F);
    // The knob's two ends lie on either side of zero, so after 0.1 seconds, about half the slide,
    // it is near the middle.
    const float halfway = knob.LocalPosition().x;
    EXPECT_NEAR(halfway, 0, 6);

    menu.ToggleSound();
    app.Step();
    // Returning to on raises x. A slide restarted from the off end would leave the knob below the
    // halfway point after one frame, and a jump to the on end would take it too far above.
    EXPECT_GT(knob.LocalPosition().x, halfway);
    EXPECT_LT(knob.LocalPosition().x, halfway + 10) << "it turned back from where it was, not from the far end";
    app.Advance(0.3F);
    // An exact comparison: the finished slide must rest on the end position itself, not merely
    // close to it.
    EXPECT_EQ(knob.LocalPosition().x, menu.circlePositionOn);
}

TEST(SettingMenu, WithoutAnAudioManagerTheSwitchShowsOnAndDoesNothing) {
    TestApp app;
    SettingsScene scene(false);
    app.Step();
    // With no audio manager to ask, the switch takes sound to be on. A toggle must then change
    // neither picture nor knob, and must not store a mute setting that a later audio manager would
    // find.
    EXPECT_EQ(scene.background->sprite, scene.on);
    scene.menu->ToggleSound();
    app.Advance(0.3F);
    EXPECT_EQ(scene.background->sprite, scene.on);
    EXPECT_EQ(scene.knob->LocalPosition().x, scene.menu->circlePositionOn);
    EXPECT_FALSE(Preferences::Get().HasKey(AudioManager::MutePrefKey));
}

TEST(GameplayMenu, FollowsTheRoleAndTheClimbing) {
    TestApp app;
    MatchStage stage;
    Vantro::PlayerRoleManager& roles = stage.AddRoles();
    // Set before the window opens and without an event, so the menu has to read the current role
    // on opening. The change to Hider further down arrives as an event instead.
    roles.currentRole = PlayerRole::Hunter;
    SceneObject& root = SceneObject::CreateInactive("UI");
    SceneObject& window = root.AddChild("Gameplay");
    UI::GameplayMenu& menu = window.Add<UI::GameplayMenu>();
    SceneObject& hiders = window.AddChild("Hiders");
    SceneObject& hunters = window.AddChild("Hunters");
    SceneObject& climbDown = window.AddChild("ClimbDown");
    menu.hiderButtonsContainer = hiders;
    menu.hunterButtonsContainer = hunters;
    // The field named crouchButton holds the climb-down button here, which is visible while the
    // player climbs.
    menu.crouchButton = climbDown;
    UI::UIManager& manager = root.Add<UI::UIManager>();
    root.SetActive(true);

    manager.OpenWindow<UI::GameplayMenu>();
    EXPECT_FALSE(hiders.IsActiveSelf());
    EXPECT_TRUE(hunters.IsActiveSelf());

    stage.Bus().OnRoleChanged.Raise(PlayerRole::Hider);
    EXPECT_TRUE(hiders.IsActiveSelf());
    EXPECT_FALSE(hunters.IsActiveSelf());

    stage.Bus().OnClimbingStateChanged.Raise(true);
    EXPECT_TRUE(climbDown.IsActiveSelf());
    stage.Bus().OnClimbingStateChanged.Raise(false);
    EXPECT_FALSE(climbDown.IsActiveSelf());

    int whistles = 0;
    const Subscription counting = stage.Bus().OnWhistleRequested.Subscribe([&] { ++whistles; });
    // The menu does not whistle itself; it passes the request on over the bus, once per click.
    menu.OnWhistleButtonClicked();
    EXPECT_EQ(whistles, 1);
}

TEST(UILevelButton, AsksForItsSceneOrWarnsWhenThereIsNoBus) {
    TestApp app;
    SceneObject& lonely = SceneObject::CreateInactive("Level");
    // No Button is added here, yet one is fetched below: the level button brings its own.
    lonely.Add<UI::UILevelButton>().targetSceneIndex = 2;
    lonely.SetActive(true);
    lonely.Get<Button>()->OnClick.Raise();
    EXPECT_THAT(
        app.TakeLog(Log::Level::Warning),
        testing::ElementsAre("[UILevelButton] Не найден GameManager или EventManager! Загрузка сцены невозможна."));
    EXPECT_FALSE(Scene::Get().IsLoadPending());

    // The bus appears after the button has woken, and the next click still finds it. So the bus is
    // looked up at the moment of the click and not remembered from activation.
    MatchStage stage;
    std::vector<int> requested;
    const Subscription listening =
        stage.Bus().OnLoadSceneRequested.Subscribe([&](int index) { requested.push_back(index); });
    lonely.Get<Button>()->OnClick.Raise();
    lonely.SetActive(false);
    // Raised on an inactive object, this click must go unheard, so the list below holds a single
    // request.
    lonely.Get<Button>()->OnClick.Raise();
    EXPECT_THAT(requested, testing::ElementsAre(2));
}

} // namespace
} // namespace Testing
