#include "content/SceneList.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Scene.h"
#include "game/ai/BotManager.h"
#include "game/hider/CamouflageMeter.h"
#include "game/hider/HiderDrawingMode.h"
#include "game/hider/HiderTexturePainter.h"
#include "game/match/GameLoopManager.h"
#include "game/match/PlayerRoleManager.h"
#include "game/shell/FPSCounter.h"
#include "game/ui/GameLoopUI.h"
#include "game/ui/PaintModeMenu.h"
#include "game/ui/SliderInput.h"
#include "game/ui/UIManager.h"
#include "support/game/BusRecorder.h"
#include "support/game/GameTestApp.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <array>
#include <cmath>
#include <optional>
#include <stdexcept>

namespace Testing {
namespace {

using Vantro::GameState;

/// The hider in the Playroom, played with the keyboard and the mouse alone, from the start of the hiding phase.
class PlayroomHider {
public:
    explicit PlayroomHider(std::uint64_t seed = 1) : app{{.display = Display::Offscreen, .seed = seed}} {
        Scene::Get().SetSceneList(Content::GameScenes());
        Scene::Get().Load(1);
        app.Step(2);
        EXPECT_TRUE(app.AdvanceUntil([] { return State() == GameState::Hiding; }, 40));
        app.Step(10);
    }

    static GameState State() {
        const auto* loop = Vantro::GameLoopManager::Instance();
        return loop ? loop->CurrentState() : GameState::None;
    }

    SceneObject& Hider() const { return *Vantro::PlayerRoleManager::Instance()->hiderPlayer.Get(); }
    Vantro::HiderTexturePainter& Painter() const { return *Hider().GetInChildren<Vantro::HiderTexturePainter>(); }
    const Camera& MainCamera() const { return *Camera::Main(); }
    Vec2 ScreenPointOf(Vec3 world) const { return Vec2{MainCamera().WorldToScreenPoint(world)}; }

    void Key(Engine::Key key, bool isDown) { Input::Get().Push(InputEvents::KeyChanged{key, isDown}); }
    void Tap(Engine::Key key) {
        Key(key, true);
        app.Step();
        Key(key, false);
        app.Step();
    }
    void MouseTo(Vec2 position) { Input::Get().Push(InputEvents::MouseMoved{.position = position}); }
    void Click(Vec2 position) {
        MouseTo(position);
        app.Step();
        Key(Key::MouseLeft, true);
        app.Step();
        Key(Key::MouseLeft, false);
        app.Step();
    }

    /// Walks with WASD, steering by the camera as a player does, until the feet are within `tolerance` of `target`.
    bool WalkTo(Vec3 target, float tolerance, float timeout) {
        const bool arrived = app.AdvanceUntil(
            [&] {
                const Vec3 offset = target - Hider().Position();
                const Vec3 forward =
                    glm::normalize(Vec3{MainCamera().Object().Forward().x, 0, MainCamera().Object().Forward().z});
                const Vec3 right{forward.z, 0, -forward.x};
                const float ahead = glm::dot(offset, forward);
                const float aside = glm::dot(offset, right);
                const bool done = glm::length(Vec2{offset.x, offset.z}) < tolerance;
                Key(Key::W, !done && ahead > tolerance / 2);
                Key(Key::S, !done && ahead < -tolerance / 2);
                Key(Key::D, !done && aside > tolerance / 2);
                Key(Key::A, !done && aside < -tolerance / 2);
                return done;
            },
            timeout);
        for (const Engine::Key each : {Key::W, Key::A, Key::S, Key::D})
            Key(each, false);
        app.Step(30);
        return arrived;
    }

    UI::PaintModeMenu& Window() const {
        for (UI::UIWindow* each : UI::UIManager::Instance()->Object().GetAllInChildren<UI::UIWindow>(Inactive::Include))
            if (auto* paint = dynamic_cast<UI::PaintModeMenu*>(each))
                return *paint;
        throw std::logic_error("no painting window");
    }
    static Vec2 CenterOf(const SceneObject& object) { return object.Get<RectTransform>()->ScreenRect().Center(); }

    void OpenPaintWindow() {
        Tap(Key::E);
        app.Step(2);
        ASSERT_TRUE(Window().IsShown());
    }

    /// Clicks the pipette, then presses on `screenPoint` for a few frames.
    void PickColor(Vec2 screenPoint) {
        Click(CenterOf(Window().pipetteButton->Object()));
        MouseTo(screenPoint);
        app.Step();
        Key(Key::MouseLeft, true);
        app.Step(4);
        Key(Key::MouseLeft, false);
        app.Step(2);
    }

    void SetLargestBrush() {
        const Rect track = Window().brushSizeSlider->Object().Get<RectTransform>()->ScreenRect();
        Click({track.Max().x - 2, track.Center().y});
    }

    /// Drags the mouse over the body, row by row, between the screen heights of `low` and `high` above the feet.
    void PaintBody(float low, float high) {
        const Vec3 feet = Hider().Position();
        const float bottom = ScreenPointOf(feet + Vec3{0, low, 0}).y;
        const float top = ScreenPointOf(feet + Vec3{0, high, 0}).y;
        const float middle = ScreenPointOf(feet + Vec3{0, 1, 0}).x;
        constexpr float HalfWidth = 70;
        for (float y = bottom; y <= top; y += 6) {
            MouseTo({middle - HalfWidth, y});
            app.Step();
            Key(Key::MouseLeft, true);
            for (float x = middle - HalfWidth; x <= middle + HalfWidth; x += 35) {
                MouseTo({x, y});
                app.Step();
            }
            Key(Key::MouseLeft, false);
            app.Step();
        }
    }

    /// Moves the mouse until the camera has turned that many degrees around the hider.
    void TurnCamera(float degrees) {
        const float start = MainCamera().Object().Yaw();
        const bool turned = app.AdvanceUntil(
            [&] {
                const float turnedBy = std::fmod(MainCamera().Object().Yaw() - start + 720, 360.0F);
                if (turnedBy >= degrees - 3 && turnedBy < degrees + 30)
                    return true;
                Input::Get().Push(InputEvents::MouseMoved{.position = {640, 360}, .delta = {6, 0}});
                return false;
            },
            10);
        app.Step(20);
        ASSERT_TRUE(turned);
    }

    /// Walks up to the blue block with its back to the open room, and measures the unpainted body there.
    float WalkToTheBlueBlock() {
        for (SceneObject* root : Scene::Get().Roots())
            if (SceneObject* found = root->FindDescendant("BlueBlock"))
                block = found;
        EXPECT_NE(block, nullptr);
        if (!block)
            return 1;
        EXPECT_TRUE(WalkTo(block->Position() + Vec3{0, 0, 1.85F}, 0.25F, 15));
        return MeasuredIndex();
    }

    /// Opens the window four times, the camera a quarter turn further round each time, and paints the body below the
    /// shoulders with the colour `pickSides` chooses and above them with the one `pickTop` chooses.
    void PaintAllSides(const std::function<void()>& pickSides, const std::function<void()>& pickTop) {
        for (int side = 0; side < 4; ++side) {
            OpenPaintWindow();
            if (side == 0)
                SetLargestBrush();
            pickSides();
            PaintBody(0.0F, ShoulderHeight);
            pickTop();
            PaintBody(ShoulderHeight, 2.0F);
            Tap(Key::Escape);
            TurnCamera(90);
        }
        // Then from above, for the head and shoulders.
        LookDown();
        OpenPaintWindow();
        pickTop();
        PaintBody(ShoulderHeight - 0.2F, 2.0F);
        Tap(Key::Escape);
    }

    /// Moves the mouse down until the camera looks steeply down on the hider.
    void LookDown() {
        const bool turned = app.AdvanceUntil(
            [&] {
                if (MainCamera().Object().Forward().y < -0.75F)
                    return true;
                Input::Get().Push(InputEvents::MouseMoved{.position = {640, 360}, .delta = {0, -6}});
                return false;
            },
            10);
        app.Step(20);
        EXPECT_TRUE(turned) << MainCamera().Object().Forward().y;
    }

    /// Paints the sides in the blue block's blue and the head and shoulders in the floor's wood, as a hunter looking at
    /// the block or down from above would see them.
    void PaintToMatchTheBlueBlock() {
        const Vec3 blockFace = block->Position() + Vec3{1.0F, 1.2F, 1.5F};
        PaintAllSides([&] { PickColor(ScreenPointOf(blockFace)); },
                      [&] {
                          PickColor(ScreenPointOf(Hider().Position()) + Vec2{-45, 0});
                      });
    }

    float MeasuredIndex() {
        app.Advance(2.5F);
        return Painter().GetCamouflageIndex();
    }

    /// Where the sides end and the top begins, above the feet.
    static constexpr float ShoulderHeight = 1.42F;

    GameTestApp app;
    SceneObject* block = nullptr;
};

class PaintingInThePlayroom : public testing::Test, protected PlayroomHider {};

TEST_F(PaintingInThePlayroom, ABodyPaintedWithPickedColoursBlendsIn) {
    const float before = WalkToTheBlueBlock();
    EXPECT_LE(before, 0.4F) << Painter().DebugCamoText();

    PaintToMatchTheBlueBlock();
    EXPECT_GE(MeasuredIndex(), 0.85F) << Painter().DebugCamoText();
    EXPECT_THAT(Vantro::FPSCounter::CamouflageText(), testing::StartsWith("Idx:"));
}

/// Matches in which the hunters, who find a well painted hider by the blue block in about four matches of five, may
/// pass it by; those in which they do now come first. Any change to what a match draws at random changes which of
/// them end with the hider free, so they are played in turn until one does: the chance that none does is about one in
/// a hundred, and a caught hider ends its match's turn at once.
constexpr std::array<std::uint64_t, 20> SurvivalSeeds{8,  3,  4,  5,  1,  2,  6,  7,  9,  10,
                                                      11, 12, 13, 14, 15, 16, 17, 18, 19, 20};

TEST(SurvivingInThePlayroom, AWellPaintedHiderWhoKeepsStillOutlastsTheSearchSoTheHidersWinAndTheNextMatchBegins) {
    std::optional<PlayroomHider> match;
    std::optional<BusRecorder> bus;
    Vec3 standing{0};
    std::vector<std::uint64_t> caughtIn;
    for (const std::uint64_t seed : SurvivalSeeds) {
        bus.reset();
        match.reset();
        match.emplace(seed);
        match->WalkToTheBlueBlock();
        match->PaintToMatchTheBlueBlock();
        ASSERT_GE(match->MeasuredIndex(), 0.85F) << "seed " << seed << ": " << match->Painter().DebugCamoText();
        bus.emplace();
        standing = match->Hider().Position();
        // The hider keeps still through the whole search, while the hunters look for it and the hider bots.
        const Vantro::PlayerRoleManager& roles = *Vantro::PlayerRoleManager::Instance();
        ASSERT_TRUE(match->app.AdvanceUntil(
            [&] { return roles.IsCaught || PlayroomHider::State() == GameState::GameOver; }, 330))
            << "seed " << seed;
        if (!roles.IsCaught)
            break;
        caughtIn.push_back(seed);
    }
    ASSERT_LT(caughtIn.size(), SurvivalSeeds.size()) << "the hunters found the hider in every match";
    GameTestApp& app = match->app;
    EXPECT_EQ(PlayroomHider::State(), GameState::GameOver);
    EXPECT_THAT(bus->caught, testing::Not(testing::Contains(std::pair<std::string, bool>{"YOU", true})));
    EXPECT_LT(glm::distance(match->Hider().Position(), standing), 0.1F) << "still where it hid";
    ASSERT_EQ(bus->gameOvers, std::vector<bool>{false}) << "the timer ran out: the hiders win";
    EXPECT_THAT(Scene::Get().Find<Vantro::GameLoopUI>()->GameOverPopupText->text, testing::HasSubstr("Hiders"));
    EXPECT_THAT(app.DesignEvents(), testing::Contains("match:completed:win:Hider:Playroom"));

    // The level loads again for the next match, with a fresh body and the bots back.
    const Handle<Vantro::GameLoopManager> finished = Vantro::GameLoopManager::Instance();
    ASSERT_TRUE(app.AdvanceUntil([&] { return !finished; }, 11));
    ASSERT_TRUE(app.AdvanceUntil([] { return PlayroomHider::State() == GameState::Hiding; }, 40));
    EXPECT_EQ(Scene::Get().Name(), "Playroom");
    EXPECT_EQ(Vantro::PlayerRoleManager::Instance()->currentRole, Vantro::PlayerRole::Hider);
    EXPECT_FALSE(Vantro::PlayerRoleManager::Instance()->IsCaught);
    EXPECT_EQ(Vantro::BotManager::Instance()->ActiveBots().size(), 4U);
    const auto& pixels = match->Painter().PaintableTexture(0)->Pixels().pixels;
    EXPECT_EQ(std::ranges::count(pixels, pixels.front()), std::ptrdiff_t(pixels.size())) << "unpainted again";
}

TEST_F(PaintingInThePlayroom, AWrongColourKeepsTheIndexLow) {
    WalkToTheBlueBlock();
    const auto red = [&] { Click(CenterOf(Window().paletteButtons[4]->Object())); };
    PaintAllSides(red, red);
    EXPECT_EQ(Window().hexText->text, "#FF0000");
    const auto& pixels = Painter().PaintableTexture(0)->Pixels().pixels;
    EXPECT_GT(std::ranges::count(pixels, Colors::Red.ToBytes()), std::ptrdiff_t(pixels.size() / 10));
    EXPECT_LE(MeasuredIndex(), 0.4F) << Painter().DebugCamoText();
}

} // namespace
} // namespace Testing
