// The preview the collider-tree root draws while it is selected.
#include "sorbrin/obbtree/QorvexLeaf.h"
#include "sorbrin/obbtree/QorvexRoot.h"

#include <cmath>

namespace Qorvex {

using namespace Engine;
using OBBTree::OBB;
using OBBTree::OBBTreeNode;

namespace {

/// Spreads the hues of boxes with different triangle counts round the colour wheel.
constexpr float GoldenRatioConjugate = 0.618034F;
constexpr float PreviewSaturation = 0.75F;
constexpr float PreviewValue = 0.9F;
/// Vertices the shared array needs before there is anything to preview.
constexpr std::size_t MinPreviewVertices = 3;

} // namespace

void QorvexRoot::OnDrawSelected(DebugDraw& draw) {
    if (!IsActiveAndEnabled() || previewColor == CollidersPreviewColor::None || _recursionLevel < 0)
        return;
    // The node is not stored with the scene, so it may have to be rebuilt before the first
    // preview.
    if (!node)
        InitOBB();
    if (_vertices.size() <= MinPreviewVertices)
        return;
    // Drawing grows the tree when the level was raised, so the preview can show boxes that have no
    // leaf objects yet.
    ForceOBBRecursionLevel(_recursionLevel);
    Draw(draw, _recursionLevel);
}

void QorvexRoot::Draw(DebugDraw& draw, int drawLevel) {
    Draw(draw, node.get(), drawLevel, 0);
}

void QorvexRoot::Draw(DebugDraw& draw, const OBBTreeNode* treeNode, int drawLevel, int currentLevel) {
    if (!treeNode)
        return;
    // A branch that cannot split is drawn where it ends, even above the requested level, so its
    // part of the mesh still shows.
    if (currentLevel < drawLevel && !treeNode->CannotSplit()) {
        for (const auto& child : treeNode->children)
            Draw(draw, child.get(), drawLevel, currentLevel + 1);
        return;
    }
    if (!treeNode->obb.triangles.empty())
        DrawOBB(draw, treeNode->obb, PreviewColorOf(treeNode->obb));
}

Color QorvexRoot::PreviewColorOf(const OBB& obb) const {
    if (previewColor != CollidersPreviewColor::Random && previewColor != CollidersPreviewColor::RandomFill)
        return previewSolidColor;
    float whole = 0;
    // Keeps only the fraction: 2 triangles give 1.236068, so hue 0.236068. The colour depends on
    // the triangle count alone, which keeps it steady between frames, and boxes with equal counts
    // share it.
    const float hue = std::modf(float(obb.triangles.size()) * GoldenRatioConjugate, &whole);
    return Color::FromHsv({hue, PreviewSaturation, PreviewValue}).WithAlpha(1);
}

void QorvexRoot::DrawOBB(DebugDraw& draw, const OBB& obb, Color color) {
    const bool filled =
        previewColor == CollidersPreviewColor::Fill || previewColor == CollidersPreviewColor::RandomFill;
    const DebugDraw::Style style = filled ? DebugDraw::Style::Filled : DebugDraw::Style::Wire;
    const Mat4& toWorld = Object().LocalToWorld();
    draw.color = color;
    switch (_shape) {
    case Shape::Box:
    case Shape::Capsule:
        // Extents are half sizes, so the unit cube is scaled by twice their value: extents (1, 2,
        // 3) draw a 2 by 4 by 6 box. Capsules are previewed by this box as well.
        draw.matrix = toWorld * Compose(obb.Center(), obb.orientation, 2.0F * obb.Extents());
        draw.Cube(Vec3{0}, Vec3{1}, style);
        break;
    case Shape::Sphere:
        // The scale is per axis, so unequal extents stretch the sphere.
        draw.matrix = toWorld * Compose(obb.Center(), obb.orientation, obb.Extents());
        draw.Sphere(Vec3{0}, 2 * QorvexLeaf::ColliderRadius(_boundicity), style);
        break;
    case Shape::Mesh:
        // The vertices are already in the root's space, so no box transform is applied.
        draw.matrix = toWorld;
        draw.Triangles(_vertices, obb.triangles, style);
        break;
    }
}

} // namespace Qorvex
