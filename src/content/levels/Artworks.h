#pragma once

#include "content/levels/PropSet.h"
#include "engine/render/Mesh.h"
#include "game/Prelude.h"

namespace Content {

/// A framed abstract painting on a wall: a coloured ground with bold discs and bars on it, chosen by `seed`. `inward`
/// is the way the wall faces, `center` where the middle of the painting is. Drawn only; the wall is what is solid.
void AbstractCanvas(SceneObject& parent, const std::string& name, Vec3 center, Vec3 inward, Vec2 size, int seed);

/// A small piece for the top of a plinth, about a metre across; `variant` picks one of several.
MeshPtr SmallSculpture(int variant);
/// A tall stack of bold shapes, standing on the floor.
MeshPtr Totem();
/// A giant flower on a stem, standing on the floor.
MeshPtr Bloom();

/// Stands the sculpture `mesh` at `foot` among `art`, its colours in its vertices. Its colliders are a tree of
/// oriented boxes fitted to the mesh, made when the object is created, so that the walkable surface sees them.
SceneObject& Sculpture(PropSet& art, std::string name, Vec3 foot, MeshPtr mesh);

} // namespace Content
