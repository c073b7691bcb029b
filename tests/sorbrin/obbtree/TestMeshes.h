#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Testing {

using Engine::Quat;
using Engine::Vec3;

/// Plain triangles for the box tree: positions and three indices per triangle.
struct TestMesh {
    std::string name;
    std::vector<Vec3> vertices;
    std::vector<std::uint32_t> triangles;

    /// The same mesh scaled, then turned, then moved.
    TestMesh Placed(Vec3 offset, Quat rotation = {}, Vec3 scale = Vec3{1}) const;
    /// The sum of the triangles' areas.
    double Area() const;
    /// This mesh's triangles followed by `other`'s.
    TestMesh Merged(const TestMesh& other) const;
};

/// A closed box of 12 triangles, wound outward, centred on the origin.
TestMesh BoxMesh(Vec3 size = Vec3{1});
/// A flat square grid of `cells` x `cells` quads in the XZ plane, `size` metres wide, centred on the origin.
TestMesh GridMesh(int cells, float size);
/// A closed sphere of the given rings and segments.
TestMesh SphereMesh(float radius, int rings, int segments);
/// A thin strip of `segments` quads running from the origin along `direction`, `width` wide.
TestMesh StripMesh(Vec3 direction, int segments, float width);
/// Triangles whose three corners lie on one line, so that none has any area.
TestMesh DegenerateMesh(Vec3 start, int count);

/// The shapes every property of the tree is checked over.
std::vector<TestMesh> PropertyMeshes();

/// Area of the triangles `indices` of `vertices`.
double Area(const std::vector<Vec3>& vertices, const std::vector<std::uint32_t>& indices);

} // namespace Testing
