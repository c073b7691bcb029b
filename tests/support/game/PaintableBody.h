#pragma once

#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "game/hider/HiderTexturePainter.h"

namespace Testing {

using namespace Engine;

/// A stand-in body for painting: a white clay ball of radius 0.5 whose centre is 1 m above the object's origin at
/// its feet, with the mesh collider that gives ray hits their texture coordinates, and a painter.
struct PaintableBall {
    SceneObject* object = nullptr;
    MeshRenderer* renderer = nullptr;
    MeshCollider* collider = nullptr;
    Vantro::HiderTexturePainter* painter = nullptr;
};

/// Builds the ball under `parent`, or as a root, still inactive.
PaintableBall BuildPaintableBall(std::string name, Vec3 feet, SceneObject* parent = nullptr);

/// A box of unlit scenery with a collider, exactly `color` in every picture.
SceneObject& AddColoredWall(Vec3 center, Vec3 size, Color color);

} // namespace Testing
