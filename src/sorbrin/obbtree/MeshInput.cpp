/*
 * Checks a triangle list in one pass and throws at the first fault found, with the mesh overload
 * supplying its own arrays and name to the general check.
 */
#include "sorbrin/obbtree/MeshInput.h"

#include "engine/render/Mesh.h"

#include <fmt/core.h>

#include <stdexcept>

namespace Qorvex::MeshInput {

void RequireValid(std::span<const Engine::Vec3> vertices, std::span<const std::uint32_t> triangles,
                  std::string_view source) {
    if (triangles.size() % 3 != 0)
        throw std::invalid_argument(
            fmt::format("{}: its {} triangle indices are not a multiple of three.", source, triangles.size()));
    for (std::size_t i = 0; i < triangles.size(); ++i) {
        const std::uint32_t index = triangles[i];
        // The range check has to come before the finiteness check, which reads the vertex at this
        // index. A vertex shared by several triangles is simply tested again.
        if (index >= vertices.size())
            throw std::invalid_argument(
                fmt::format("{}: triangle index {} at position {} is out of range for {} vertices.", source, index, i,
                            vertices.size()));
        if (!Engine::IsFinite(vertices[index]))
            throw std::invalid_argument(
                fmt::format("{}: vertex {} has a coordinate that is not a finite number.", source, index));
    }
}

void RequireValid(const Engine::Mesh& mesh) {
    RequireValid(mesh.positions, mesh.indices, fmt::format("Mesh \"{}\"", mesh.name));
}

} // namespace Qorvex::MeshInput
