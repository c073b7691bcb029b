/*
 * Works out where a rectangle lies from its anchors, pivot, offset and size, without storing any
 * result. Sizes and positions are computed afresh from the parent chain at each call, so a change
 * to a parent shows at once. Local coordinates have their origin at the pivot, and the matrices
 * lead from there to the parent, the canvas and the screen. A Canvas ends the chain.
 */
#include "engine/ui/RectTransform.h"

#include "engine/ui/Canvas.h"

namespace Engine {
namespace {

/// Below this a rectangle counts as scaled to nothing.
constexpr float MinimumDeterminant = 1e-12F;

/// The object's roll only: a screen rectangle has no tilt.
Quat Roll(const SceneObject& object) {
    return AngleAxis(ToEuler(object.LocalRotation()).z, Axis::Forward);
}

} // namespace

Rect TransformRect(const Mat4& matrix, const Rect& rect) {
    Vec2 min{Infinity};
    Vec2 max{-Infinity};
    // All four corners are needed, since a roll can make each of them the outermost. A square of
    // side 2 rolled by 45 degrees gets a box of side 2.83.
    for (const Vec2& corner :
         {rect.position, rect.Max(), Vec2{rect.position.x, rect.Max().y}, Vec2{rect.Max().x, rect.position.y}}) {
        const Vec2 placed{TransformPoint(matrix, Vec3{corner, 0})};
        min = glm::min(min, placed);
        max = glm::max(max, placed);
    }
    return {min, max - min};
}

RectTransform* RectTransform::ParentRect() const {
    // A canvas starts its own space, even when it is nested below another rectangle.
    if (Object().Get<Canvas>())
        return nullptr;
    const SceneObject* parent = Object().Parent();
    return parent ? parent->GetInParents<RectTransform>() : nullptr;
}

Rect RectTransform::ParentLocalRect() const {
    const RectTransform* parent = ParentRect();
    return parent ? parent->LocalRect() : Rect{};
}

Vec2 RectTransform::SizeIn(Vec2 parentSize) const {
    // The canvas decides the size here; anchors and `sizeDelta` have no say.
    if (const Canvas* canvas = Object().Get<Canvas>(); canvas && canvas->space == Canvas::Space::Screen)
        return canvas->Size();
    // In a parent 400 wide, anchors at 0.25 and 0.75 with a `sizeDelta` of 20 give 200 + 20 = 220.
    return (anchorMax - anchorMin) * parentSize + sizeDelta;
}

Vec2 RectTransform::Size() const {
    return SizeIn(ParentLocalRect().size);
}

Rect RectTransform::LocalRect() const {
    const Vec2 size = Size();
    // A size of 200 by 100 with a centred pivot runs from (-100, -50) to (100, 50).
    return {-pivot * size, size};
}

Vec2 RectTransform::AnchorPoint() const {
    const Rect parent = ParentLocalRect();
    const Vec2 low = parent.position + anchorMin * parent.size;
    const Vec2 high = parent.position + anchorMax * parent.size;
    // With anchors apart, the pivot picks the point between them: anchors at 0 and 400 with a
    // pivot of 0.25 give 100.
    return low + (high - low) * pivot;
}

Vec2 RectTransform::LocalPosition() const {
    return AnchorPoint() + anchoredPosition;
}

void RectTransform::SetLocalPosition(Vec2 position) {
    // Holds for the present anchors, pivot and parent size, so set those first.
    anchoredPosition = position - AnchorPoint();
}

Vec2 RectTransform::OffsetMin() const {
    // Distance from the lower anchor to the rectangle's lower left corner. The parent's size
    // cancels out, so no lookup is needed.
    return anchoredPosition - sizeDelta * pivot;
}

Vec2 RectTransform::OffsetMax() const {
    return anchoredPosition + sizeDelta * (Vec2{1} - pivot);
}

void RectTransform::SetOffsets(Vec2 min, Vec2 max) {
    sizeDelta = max - min;
    anchoredPosition = min + sizeDelta * pivot;
}

void RectTransform::SetSize(Vec2 size) {
    // SizeIn solved for `sizeDelta`: to be 300 wide in a parent of 400 with anchors at 0 and 1, it
    // becomes -100.
    sizeDelta = size - (anchorMax - anchorMin) * ParentLocalRect().size;
}

void RectTransform::SetAnchor(Vec2 anchor) {
    // Read before the anchors move, as it depends on them. Once they coincide, `sizeDelta` alone
    // is the size. `anchoredPosition` is kept and now counts from the new anchor.
    const Vec2 size = Size();
    anchorMin = anchorMax = pivot = anchor;
    sizeDelta = size;
}

void RectTransform::Stretch(float inset) {
    anchorMin = Vec2{0};
    anchorMax = Vec2{1};
    // An inset of 10 gives a `sizeDelta` of -20, which leaves a margin of 10 on each side.
    SetOffsets(Vec2{inset}, Vec2{-inset});
}

Mat4 RectTransform::LocalToParent(const Rect& parentRect) const {
    if (Object().Get<Canvas>())
        return Mat4{1};
    const Vec2 low = parentRect.position + anchorMin * parentRect.size;
    const Vec2 high = parentRect.position + anchorMax * parentRect.size;
    // The same point as LocalPosition, but computed from the rectangle passed in, which saves
    // another walk up the parents.
    const Vec2 position = low + (high - low) * pivot + anchoredPosition;
    const Vec3 scale = Object().LocalScale();
    return Compose(Vec3{position, 0}, Roll(Object()), Vec3{scale.x, scale.y, 1});
}

Canvas* RectTransform::GetCanvas() const {
    return Object().GetInParents<Canvas>();
}

Mat4 RectTransform::LocalToCanvas() const {
    const RectTransform* parent = ParentRect();
    if (!parent)
        return LocalToParent({});
    // The rightmost matrix acts first: into the parent, then on to the canvas.
    return parent->LocalToCanvas() * LocalToParent(parent->LocalRect());
}

Mat4 RectTransform::LocalToScreen() const {
    const Canvas* canvas = GetCanvas();
    return canvas ? canvas->CanvasToTarget() * LocalToCanvas() : LocalToCanvas();
}

std::optional<Vec2> RectTransform::ScreenToLocal(Vec2 screenPoint) const {
    const Canvas* canvas = GetCanvas();
    if (!canvas || canvas->space != Canvas::Space::Screen)
        return std::nullopt;
    const Mat4 toScreen = LocalToScreen();
    // The factor by which areas grow on the way to the screen. Near 0 there is no usable inverse,
    // as for an object scaled to nothing while it pops up.
    const float determinant = toScreen[0][0] * toScreen[1][1] - toScreen[0][1] * toScreen[1][0];
    if (std::abs(determinant) < MinimumDeterminant)
        return std::nullopt;
    return Vec2{TransformPoint(glm::inverse(toScreen), Vec3{screenPoint, 0})};
}

Rect RectTransform::ScreenRect() const {
    return TransformRect(LocalToScreen(), LocalRect());
}

void RectTransform::SetScreenPosition(Vec2 screenPoint) {
    const RectTransform* parent = ParentRect();
    if (!parent)
        return;
    // The pivot lands on the point. Nothing moves when the parent cannot convert it, such as
    // outside a screen canvas.
    if (const std::optional<Vec2> point = parent->ScreenToLocal(screenPoint))
        SetLocalPosition(*point);
}

Rect RectTransform::BoundsRelativeTo(const RectTransform& other) const {
    // Goes through the canvas, so both rectangles should belong to the same one.
    const Mat4 toOther = glm::inverse(other.LocalToCanvas());
    Rect bounds = TransformRect(toOther * LocalToCanvas(), LocalRect());
    const auto grow = [&bounds](const Rect& more) {
        const Vec2 min = glm::min(bounds.position, more.position);
        bounds = {min, glm::max(bounds.Max(), more.Max()) - min};
    };
    // An object without a rectangle of its own passes on its children's.
    std::vector<const SceneObject*> pending(Object().Children().begin(), Object().Children().end());
    while (!pending.empty()) {
        const SceneObject* child = pending.back();
        pending.pop_back();
        if (!child->IsActiveInHierarchy())
            continue;
        // The recursion covers that child's whole subtree, so its children are not queued here.
        if (const RectTransform* rect = child->Get<RectTransform>())
            grow(rect->BoundsRelativeTo(other));
        else
            pending.insert(pending.end(), child->Children().begin(), child->Children().end());
    }
    return bounds;
}

} // namespace Engine
