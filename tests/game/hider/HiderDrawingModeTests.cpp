/*
 * Plays a user at the mouse: pointer moves and button changes are pushed into the input queue, a
 * frame is stepped, and the result is read from the body's texture, the input flags, the sound or
 * the raised events. PaintStage supplies camera, wall and body and turns the drawing mode on, so
 * most tests start ready to paint. The pipette's block and averaging arithmetic is tested without
 * a scene, and the end of a match in a loaded match scene.
 */
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "game/audio/LocalAudioSource.h"
#include "game/halvorn/HalvornInputs.h"
#include "game/hider/ColorPickerPipette.h"
#include "game/hider/HiderDrawingMode.h"
#include "game/match/GameLoopManager.h"
#include "game/match/PlayerRoleManager.h"
#include "support/engine/Matchers.h"
#include "support/game/MatchScene.h"
#include "support/game/PaintableBody.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Testing {
namespace {

using Vantro::ColorPickerPipette;
using Vantro::HiderDrawingMode;

// The middle of a 1280 by 720 screen, where the camera sees the ball; the other pointer positions
// on the body are offsets from it in pixels.
constexpr Vec2 Center{640, 360};
constexpr Color Brush{0.1F, 0.7F, 0.3F};
// The texture stores bytes, so painted pixels can be compared exactly with this rounded form of
// the brush.
constexpr Color32 BrushBytes = Brush.ToBytes();
constexpr Color Backdrop{0.9F, 0.2F, 0.15F};

// This only queues the event, as SetButton does; nothing is painted until the app steps. Moves
// pushed before a press are therefore part of the same frame.
void MoveMouseTo(Vec2 position) {
    Input::Get().Push(InputEvents::MouseMoved{.position = position});
}

void SetButton(bool isDown) {
    Input::Get().Push(InputEvents::KeyChanged{.key = Key::MouseLeft, .isDown = isDown});
}

/// A hider ball before a red wall, seen from 3 m by the main camera, with the drawing mode on.
struct PaintStage {
    TestApp app{{.display = Display::Offscreen}};
    SceneObject* hider = nullptr;
    Halvorn::HalvornInputs* inputs = nullptr;
    HiderDrawingMode* drawing = nullptr;
    PaintableBall ball;
    Camera* camera = nullptr;

    PaintStage() {
        SceneObject& cameraObject = SceneObject::Create("Main Camera");
        cameraObject.SetTag(std::string(Camera::MainTag));
        cameraObject.SetPosition({0, 1, -3});
        camera = &cameraObject.Add<Camera>();
        AddColoredWall({0, 1, 2}, {8, 6, 0.2F}, Backdrop);

        hider = &SceneObject::CreateInactive("Hider");
        inputs = &hider->Add<Halvorn::HalvornInputs>();
        drawing = &hider->Add<HiderDrawingMode>();
        ball = BuildPaintableBall("Body", {}, hider);
        hider->SetActive(true);
        app.Step();
        drawing->currentBrushColor = Brush;
        drawing->ToggleDrawingMode(true);
    }

    /// The colour of the body's texture under a screen point, or nothing when the point misses the body.
    std::optional<Color32> BodyColorAt(Vec2 screenPoint) const {
        const std::optional<RayHit> hit = Physics::Raycast(camera->ScreenPointToRay(screenPoint), 10);
        // A ray that passes the ball can still hit the wall, whose texture coordinate means
        // nothing for the body's texture.
        if (!hit || &hit->Object() != ball.object)
            return std::nullopt;
        const Bitmap& pixels = ball.painter->PaintableTexture(0)->Pixels();
        const Int2 pixel{int(hit->textureCoord.x * float(pixels.width)),
                         int(hit->textureCoord.y * float(pixels.height))};
        return pixels.At(pixel.x, pixel.y);
    }
};

TEST(HiderDrawingMode, LocksMovementWhileOnAndFreesItAfter) {
    PaintStage stage;
    EXPECT_TRUE(stage.inputs->disableMovement);
    EXPECT_FALSE(stage.inputs->cursorLocked);
    EXPECT_FALSE(stage.inputs->cursorInputForLook);
    EXPECT_TRUE(Input::Get().IsCursorShown());

    stage.drawing->ToggleDrawingMode(false);
    EXPECT_FALSE(stage.inputs->disableMovement);
    EXPECT_TRUE(stage.inputs->cursorLocked);
    EXPECT_TRUE(stage.inputs->cursorInputForLook);
}

TEST(HiderDrawingMode, PaintsUnderThePointerWithoutGapsInAFastStroke) {
    PaintStage stage;
    MoveMouseTo(Center + Vec2{-80, 0});
    SetButton(true);
    stage.app.Step();
    EXPECT_EQ(stage.BodyColorAt(Center + Vec2{-80, 0}), BrushBytes);
    // Twenty pixels away is still unpainted, so the disk is small and the stroke below cannot be
    // covered by its two ends.
    EXPECT_NE(stage.BodyColorAt(Center + Vec2{-60, 0}), BrushBytes);

    // One frame's move across the body.
    MoveMouseTo(Center + Vec2{80, 0});
    stage.app.Step();
    // These 41 points lie 4 pixels apart along the path. They are all painted only if the frame's
    // start and end are joined by a line.
    for (float x = -80; x <= 80; x += 4)
        EXPECT_EQ(stage.BodyColorAt(Center + Vec2{x, 0}), BrushBytes) << x;
    EXPECT_NE(stage.BodyColorAt(Center + Vec2{0, 30}), BrushBytes);

    // Released, the pointer paints nothing more.
    SetButton(false);
    // The release gets a frame of its own, so that the following move arrives with the button
    // already up.
    stage.app.Step();
    MoveMouseTo(Center + Vec2{0, 40});
    stage.app.Step();
    EXPECT_NE(stage.BodyColorAt(Center + Vec2{0, 40}), BrushBytes);
}

TEST(HiderDrawingMode, PlaysThePaintLoopWhileTheBrushMovesAndStopsItSoonAfterItRests) {
    PaintStage stage;
    // The sound source is connected while the component is disabled, then the component is enabled
    // and the mode turned on again, so the drawing starts with the source in place.
    stage.drawing->SetEnabled(false);
    auto& sounds = stage.hider->Add<Vantro::Audio::LocalAudioSource>();
    // 800 zero samples at 8000 a second are 0.1 s of silence, which is enough because only
    // IsPlaying is checked.
    sounds.paintLoopClip = std::make_shared<AudioClip>(std::vector<float>(800), 8000);
    stage.drawing->localAudio = sounds;
    stage.drawing->SetEnabled(true);
    stage.drawing->ToggleDrawingMode(true);
    const AudioSource& loop = *sounds.loopingAudioSource;

    MoveMouseTo(Center);
    SetButton(true);
    stage.app.Step();
    EXPECT_TRUE(loop.IsPlaying());
    stage.app.Advance(HiderDrawingMode::PaintSoundLinger / 2);
    EXPECT_TRUE(loop.IsPlaying());
    // One and a half lingers have now passed since the brush last moved. The button is still down,
    // so resting alone ends the loop.
    stage.app.Advance(HiderDrawingMode::PaintSoundLinger);
    EXPECT_FALSE(loop.IsPlaying());
    MoveMouseTo(Center + Vec2{10, 0});
    stage.app.Step();
    EXPECT_TRUE(loop.IsPlaying());
    SetButton(false);
    stage.app.Step();
    // A release stops the loop within one frame, without the linger.
    EXPECT_FALSE(loop.IsPlaying());
}

TEST(HiderDrawingMode, IgnoresAPressThatStartsOverTheWindowUntilItSlidesOntoTheBody) {
    PaintStage stage;
    SceneObject& canvas = SceneObject::CreateInactive("Canvas");
    canvas.Add<Canvas>();
    canvas.Add<RectTransform>();
    SceneObject& panel = canvas.AddChild("Panel");
    auto& rect = panel.Add<RectTransform>();
    rect.sizeDelta = {100, 100};
    rect.anchoredPosition = {0, 0};
    // As a raycast target the panel catches the pointer, and it covers the middle of the screen
    // where the press happens.
    panel.Add<Image>().raycastTarget = true;
    canvas.SetActive(true);
    stage.app.Step();

    MoveMouseTo(Center);
    SetButton(true);
    stage.app.Step();
    EXPECT_NE(stage.BodyColorAt(Center), BrushBytes);
    // Removing the window takes the place of sliding off it. The button was never released, so the
    // held press must begin to paint once the pointer is over the body.
    canvas.SetActive(false);
    MoveMouseTo(Center + Vec2{20, 0});
    stage.app.Step();
    EXPECT_EQ(stage.BodyColorAt(Center + Vec2{20, 0}), BrushBytes);
}

TEST(HiderDrawingMode, PicksTheBrushColourFromTheScreenUntilReleased) {
    PaintStage stage;
    int ended = 0;
    std::vector<Color> picked;
    const Subscription endings = stage.drawing->OnPipetteModeEnded.Subscribe([&] { ++ended; });
    const Subscription picks = stage.drawing->OnColorPicked.Subscribe([&](Color color) { picked.push_back(color); });
    stage.drawing->isPipetteMode = true;

    MoveMouseTo({200, 360});
    SetButton(true);
    stage.app.Step();
    EXPECT_TRUE(stage.drawing->pipette->IsPicking());
    // Picking begins in the first frame, but the colour is given three more frames to arrive
    // before anything is asserted about it.
    stage.app.Step(3);
    ASSERT_FALSE(picked.empty());
    EXPECT_THAT(picked.back(), IsNearColor(Backdrop, 0.02F));
    EXPECT_THAT(stage.drawing->currentBrushColor, IsNearColor(Backdrop, 0.02F));

    // Over the body the pipette picks, and paints nothing.
    MoveMouseTo(Center);
    stage.app.Step(3);
    EXPECT_EQ(stage.BodyColorAt(Center), Colors::White.ToBytes());
    // The tolerance is wider than for the wall, since the pipette reads the rendered ball and not
    // its plain white texture.
    EXPECT_THAT(picked.back(), IsNearColor(Colors::White, 0.15F));

    SetButton(false);
    stage.app.Step(2);
    // Two frames pass after the release, so this also shows that the end is announced once and not
    // again in the next frame.
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(stage.drawing->isPipetteMode);
    EXPECT_FALSE(stage.drawing->pipette->IsPicking());
}

TEST(ColorPickerPipette, KeepsItsBlockOnTheScreenAndDarkensAsTheLevelAsks) {
    struct Case {
        Vec2 position;
        Int2 screen;
        PixelRect block;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A block is 5 by 5 around the pointer, so 640 starts at 638. At the edges it is moved
    // inwards, not cut: 719.5 gives 715, the last start that fits in 720. A screen smaller than
    // the block shrinks it. The huge and NaN positions require the range to be settled before any
    // conversion to int.
    const Case cases[] = {
        {{640, 360}, {1280, 720}, {638, 358, 5, 5}},
        {{1, 719.5F}, {1280, 720}, {0, 715, 5, 5}},
        {{1e30F, -1e30F}, {1280, 720}, {1275, 0, 5, 5}},
        {{nan, 2}, {1280, 720}, {0, 0, 5, 5}},
        {{2, 2}, {3, 2}, {0, 0, 3, 2}},
    };
    for (const Case& each : cases)
        EXPECT_EQ(ColorPickerPipette::BlockAt(each.position, each.screen), each.block);

    const Bitmap grey(5, 5, Colors::Grey);
    EXPECT_NEAR(ColorPickerPipette::AverageOf(grey, 1).r, 0.5F, 0.003F);
    // The level works as an exponent: 0.5 to the power 1.5 is about 0.354, while level 1 leaves
    // the average as it is.
    EXPECT_NEAR(ColorPickerPipette::AverageOf(grey, 1.5F).g, 0.354F, 0.003F);
}

TEST(HiderDrawingMode, LeavesASurvivingHiderFrozenWhenTheWindowClosesAfterTheMatch) {
    GameTestApp app;
    const auto match = LoadMatchScene(app);
    SceneObject* hider = match->roles->hiderPlayer;
    ASSERT_NE(hider, nullptr);
    auto& inputs = hider->GetOrAdd<Halvorn::HalvornInputs>();
    auto& drawing = hider->Add<HiderDrawingMode>();
    app.Step();

    drawing.ToggleDrawingMode(true);
    drawing.ToggleDrawingMode(false);
    EXPECT_FALSE(inputs.disableMovement);

    drawing.ToggleDrawingMode(true);
    // During the match closing the window gave movement back, as checked above. Once the game has
    // ended the same call must leave the lock in place.
    match->loop->EndGame(false);
    drawing.ToggleDrawingMode(false);
    EXPECT_TRUE(inputs.disableMovement);
}

} // namespace
} // namespace Testing
