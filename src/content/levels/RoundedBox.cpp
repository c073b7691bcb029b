#include "content/levels/RoundedBox.h"

#include "content/shapes/ShapeBuilder.h"

namespace Content {
namespace {

/// Rows of faces that bend round each rounded edge.
constexpr int BevelSegments = 2;

} // namespace

MeshPtr RoundedBox(Vec3 size, float radius) {
    const float bevel = std::min(radius, glm::min(size.x, glm::min(size.y, size.z)) / 2);
    ShapeBuilder box{"Block"};
    box.Map(Mapping::Metres).RoundedBox(size, bevel, bevel > 0 ? BevelSegments : 1);
    return box.Finish();
}

} // namespace Content
