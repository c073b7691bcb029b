/*
 * Places a graphic's quads with its matrix and appends them to a shared overlay. For each quad,
 * UseBatch first makes sure that the last batch fits the texture and clip; then the vertices and
 * indices are added and that batch's index count grows by the same six.
 */
#include "engine/ui/UIMesh.h"

namespace Engine {

UIMesh::Corners CornersOf(const Rect& rect) {
    const Vec2 min = rect.position;
    const Vec2 max = rect.Max();
    return {min, Vec2{max.x, min.y}, max, Vec2{min.x, max.y}};
}

UIMesh::UIMesh(Overlay& overlay, const Mat4& localToTarget, std::optional<PixelRect> clip, float pixelsPerUnit,
               bool onScreen)
    : _overlay(overlay), _localToTarget(localToTarget), _clip(clip), _pixelsPerUnit(pixelsPerUnit),
      _onScreen(onScreen) {}

Vec2 UIMesh::SnapToPixel(Vec2 local) const {
    const bool isTurned = _localToTarget[0][1] != 0 || _localToTarget[1][0] != 0;
    // A scale of 0 would divide by zero below.
    if (!_onScreen || isTurned || _localToTarget[0][0] == 0 || _localToTarget[1][1] == 0)
        return local;
    const Vec2 target{TransformPoint(_localToTarget, Vec3{local, 0})};
    // With a plain scale of 2, local 3.2 lands on 6.4, rounds to 6, and the shift of -0.4 gives
    // local 3.0.
    const Vec2 shift = glm::round(target) - target;
    return local + shift / Vec2{_localToTarget[0][0], _localToTarget[1][1]};
}

void UIMesh::AddQuad(const Rect& rect, const Rect& uv, Color color, const TexturePtr& texture) {
    AddQuad(CornersOf(rect), CornersOf(uv), color, texture);
}

void UIMesh::AddQuad(const Corners& corners, const Corners& uvs, Color color, const TexturePtr& texture) {
    if (color.a <= 0)
        return;
    UseBatch(texture);
    const auto first = std::uint32_t(_overlay.vertices.size());
    const Color32 bytes = color.ToBytes();
    for (std::size_t i = 0; i < corners.size(); ++i)
        _overlay.vertices.push_back({TransformPoint(_localToTarget, Vec3{corners[i], 0}), uvs[i], bytes});
    for (const std::uint32_t corner : {0U, 1U, 2U, 0U, 2U, 3U})
        _overlay.indices.push_back(first + corner);
    _overlay.batches.back().indexCount += 6;
}

void UIMesh::UseBatch(const TexturePtr& texture) {
    auto& batches = _overlay.batches;
    // Only the last batch may be extended, since joining an earlier one would change the drawing
    // order: textures A, B, A make three batches.
    if (!batches.empty() && batches.back().texture == texture && batches.back().clip == _clip)
        return;
    batches.push_back({texture, std::uint32_t(_overlay.indices.size()), 0, _clip});
}

} // namespace Engine
