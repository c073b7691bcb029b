#pragma once

#include "engine/render/Mesh.h"
#include "game/Prelude.h"

namespace Content {

/// A box of `size`, centred on the origin, whose edges and corners are rounded with `radius` (at most half its
/// smallest side). Texture coordinates are in metres along each face, so a pattern keeps its scale on any box.
MeshPtr RoundedBox(Vec3 size, float radius);

} // namespace Content
