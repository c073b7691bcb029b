/*
 * Works out bounds and normals from a mesh's plain lists, and counts its changes.
 */
#include "engine/render/Mesh.h"

namespace Engine {

Bounds Mesh::ComputeBounds() const {
    Bounds bounds;
    for (const Vec3& position : positions)
        bounds.Encapsulate(position);
    return bounds;
}

void Mesh::RecalculateNormals() {
    normals.assign(positions.size(), Vec3{});
    // The bound i + 2 skips one or two indices left over at the end.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const std::uint32_t a = indices[i];
        const std::uint32_t b = indices[i + 1];
        const std::uint32_t c = indices[i + 2];
        if (std::max({a, b, c}) >= positions.size())
            continue;
        // The cross product's length is twice the triangle's area, which gives the weighting for free.
        const Vec3 face = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        normals[a] += face;
        normals[b] += face;
        normals[c] += face;
    }
    for (Vec3& normal : normals) {
        const Vec3 unit = Normalized(normal);
        // A vertex that no triangle uses, or whose faces cancel out, has no direction to normalise
        // and points up instead.
        normal = IsZero(unit) ? Axis::Up : unit;
    }
}

// RecalculateNormals does not call this itself.
void Mesh::MarkChanged() {
    ++_revision;
}

} // namespace Engine
