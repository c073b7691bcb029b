#pragma once

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "game/Prelude.h"

namespace Content {

/// The material the market's small things share: their colours are in their vertices, so a whole counter of fruit
/// is one draw.
MaterialPtr ProduceMaterial();

/// Three crates of fruit side by side on a stall's counter, their bottoms at the mesh's origin; `variant` picks the
/// fruit.
MeshPtr CounterProduce(int variant);
/// A heap of fruit that fills the top of a crate, its bottom at the origin.
MeshPtr CrateFruit(int variant);
/// Flowers along a planter `length` metres long, their stems at the origin's height.
MeshPtr Flowers(float length);
/// A string of coloured flags `length` metres long across X, hanging in a shallow curve.
MeshPtr Bunting(float length, int seed);
/// A still pool's surface of `radius`.
MeshPtr WaterDisc(float radius);
/// A round market lamp on its cord.
MeshPtr LampMesh();

} // namespace Content
