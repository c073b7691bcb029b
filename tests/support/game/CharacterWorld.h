#pragma once

#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "game/halvorn/HalvornInputs.h"
#include "game/halvorn/PlayerInput.h"
#include "support/engine/TestApp.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Testing {

/// Layers of the small test worlds: what bodies stand on and climb.
inline constexpr LayerMask WorldLayers = LayerMask::Of(Layer::Level);

/// A box of level geometry.
BoxCollider& Block(std::string name, Vec3 center, Vec3 size);
/// A 100 m floor whose top is at height 0.
BoxCollider& Floor();
/// A wall across the z axis whose near face is at `nearZ`.
BoxCollider& WallAt(float nearZ, float height = 4, float width = 6);

/// The parts of a capsule body that a controller moves.
struct Body {
    SceneObject* object = nullptr;
    CharacterController* capsule = nullptr;
    Halvorn::HalvornInputs* inputs = nullptr;
    Halvorn::PlayerInput* devices = nullptr;
    SceneObject* cameraTarget = nullptr;

    Vec3 Position() const { return object->Position(); }
};

/// A 1.8 m body of radius 0.3 with its feet at `feet`, on layer Player, with an input state and a live device input,
/// still inactive so that the controller can be added and set up first.
Body BuildBody(std::string name, Vec3 feet = {});

/// Presses or releases `key`, for the next frame.
void SetKey(Key key, bool isDown);
/// Moves the mouse by `delta` pixels, for the next frame.
void MoveMouse(Vec2 delta);
/// Holds the left or right gamepad stick at `value`, for the next frame.
void SetStick(InputEvents::StickMoved::Side side, Vec2 value);

/// The frame rates every feel test runs at.
inline constexpr float FrameRates[] = {30, 60, 144};

/// A capsule body on a floor, moved by a `Controller` whose ground and walls are the world's layers, its devices live.
template <class Controller>
class ControllerTest : public testing::Test {
protected:
    /// Builds the body with its feet at `feet`, lets `Prepare` set the controller up, starts it and lets it settle.
    Controller& Spawn(Vec3 feet = {}, float framesPerSecond = 60) {
        app.frameTime = 1 / framesPerSecond;
        Floor();
        body = BuildBody("Character", feet);
        Controller& controller = body.object->template Add<Controller>();
        controller.GroundLayers = WorldLayers;
        controller.CameraFollowTarget = *body.cameraTarget;
        Prepare(controller);
        body.object->SetActive(true);
        app.Step(2);
        return controller;
    }

    /// Settings of the particular controller, before it starts.
    virtual void Prepare(Controller& controller) = 0;

    /// Taps `key`: down for `frames`, then up.
    void Tap(Key key, int frames = 2) {
        SetKey(key, true);
        app.Step(frames);
        SetKey(key, false);
        app.Step();
    }

    /// The highest the feet rise within `seconds`.
    float Peak(float seconds) {
        float peak = body.Position().y;
        for (int frame = 0; frame < int(std::lround(seconds / app.frameTime)); ++frame) {
            app.Step();
            peak = std::max(peak, body.Position().y);
        }
        return peak;
    }

    TestApp app;
    Body body;
};

} // namespace Testing
