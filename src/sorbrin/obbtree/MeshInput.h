#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace Engine {
class Mesh;
}

/// Checks on the meshes that enter the collider package, so that nothing past them reads outside an array.
namespace Qorvex::MeshInput {

/// Throws std::invalid_argument, naming `source`, when the index count is no multiple of three, an index lies outside
/// `vertices` or a vertex that a triangle uses has a coordinate that is not finite. Empty input passes.
void RequireValid(std::span<const Engine::Vec3> vertices, std::span<const std::uint32_t> triangles,
                  std::string_view source);

/// The same for a mesh, named after it.
void RequireValid(const Engine::Mesh& mesh);

} // namespace Qorvex::MeshInput
