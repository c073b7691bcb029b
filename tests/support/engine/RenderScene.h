#pragma once

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace Testing {

using namespace Engine;

/// A small lit room: floor, two walls, a table, boxes, a ball, a pillar, a clay figure and a glass pane, seen by a
/// main camera. For pictures, tests and the frame benchmarks.
Camera& BuildLitRoom();

/// A field of `draws` props, spheres and boxes, that comes to about `triangles` triangles, with a lit floor under it
/// and a main camera that sees all of it.
Camera& BuildPropField(int draws, int triangles);

/// A box of scenery at `position`.
MeshRenderer& AddBox(Vec3 position, Vec3 size, Material material, std::string name = "Box");

/// A grid of two tones, for seeing how textures are filtered.
TexturePtr MakeCheckerTexture(int size, int squares, Color a, Color b);

} // namespace Testing
