#pragma once

#include "engine/render/Mesh.h"

namespace Qorvex {

/// A copy of `mesh` in which every triangle with an edge longer than `maxEdgeLength` has its longest edge cut into
/// equal parts, fanned out to the opposite corner, so that the box tree finds vertices spread over long faces.
Engine::MeshPtr BalancedMesh(const Engine::Mesh& mesh, float maxEdgeLength);

} // namespace Qorvex
