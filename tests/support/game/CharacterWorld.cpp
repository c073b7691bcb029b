#include "support/game/CharacterWorld.h"

namespace Testing {

BoxCollider& Block(std::string name, Vec3 center, Vec3 size) {
    SceneObject& object = SceneObject::Create(std::move(name));
    object.SetLayer(Layer::Level);
    object.SetPosition(center);
    return object.Add<BoxCollider>(size);
}

BoxCollider& Floor() {
    return Block("floor", {0, -0.5F, 0}, {100, 1, 100});
}

BoxCollider& WallAt(float nearZ, float height, float width) {
    return Block("wall", {0, height / 2, nearZ + 0.5F}, {width, height, 1});
}

Body BuildBody(std::string name, Vec3 feet) {
    // As over the match screen on a computer: the mouse turns the view.
    Input::Get().cursorLocked = true;
    SceneObject& object = SceneObject::CreateInactive(std::move(name));
    object.SetLayer(Layer::Player);
    object.SetPosition(feet);
    Body body;
    body.object = &object;
    body.capsule = &object.Add<CharacterController>(Capsule{.height = 1.8F, .radius = 0.3F, .center = {0, 0.9F, 0}});
    // The device input goes first, so that its messages are in before the controller reads them.
    body.devices = &object.Add<Halvorn::PlayerInput>();
    body.inputs = &object.Add<Halvorn::HalvornInputs>();
    body.cameraTarget = &object.AddChild("CameraTarget", {0, 1.6F, 0});
    return body;
}

void SetKey(Key key, bool isDown) {
    Input::Get().Push(InputEvents::KeyChanged{key, isDown});
}

void MoveMouse(Vec2 delta) {
    const Vec2 position = Input::Get().MousePosition() + delta;
    Input::Get().Push(InputEvents::MouseMoved{position, delta});
}

void SetStick(InputEvents::StickMoved::Side side, Vec2 value) {
    Input::Get().Push(InputEvents::StickMoved{side, value});
}

} // namespace Testing
