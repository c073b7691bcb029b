/*
 * Lines up child rectangles in two passes, measuring and then placing. The row's own size is
 * settled in between, because alignment and squeezing depend on the room inside. A cursor walks
 * along the row, while across it each child is aligned by itself.
 */
#include "engine/ui/LayoutRow.h"

namespace Engine {

void LayoutRow::Apply() {
    RectTransform* own = Object().Get<RectTransform>();
    if (!own)
        return;
    const bool horizontal = direction == Direction::Horizontal;
    const int along = horizontal ? 0 : 1;
    const int across = 1 - along;

    std::vector<RectTransform*> children;
    for (SceneObject* child : Object().Children())
        if (RectTransform* rect = child->Get<RectTransform>(); rect && child->IsActiveSelf() && rect->IsEnabled())
            children.push_back(rect);

    Vec2 content{0};
    for (const RectTransform* child : children) {
        const Vec2 size = child->Size();
        content[along] += size[along];
        content[across] = std::max(content[across], size[across]);
    }
    const int gaps = std::max(int(children.size()) - 1, 0);
    content[along] += spacing * float(gaps);
    const Vec2 padded = content + Vec2{padding.left + padding.right, padding.top + padding.bottom};
    // Must come before LocalRect, so that the children are placed in the new size.
    if (fitToContent)
        own->SetSize(padded);

    const Rect rect = own->LocalRect();
    const Rect inner{rect.position + Vec2{padding.left, padding.bottom}, rect.size - (padded - content)};
    float step = spacing;
    // Three children 100 wide with spacing 10 take 320. In 260 of room the step becomes 10 - 60 /
    // 2 = -20, so they start at 0, 80 and 160 and end at 260. A single child has no gap to shrink.
    if (squeezeToFit && !fitToContent && gaps > 0 && content[along] > inner.size[along]) {
        step -= (content[along] - inner.size[along]) / float(gaps);
        content[along] = inner.size[along];
    }
    // The cursor runs along the row: rightwards from the left edge, or downwards from the top.
    float cursor = horizontal ? inner.position.x + (inner.size.x - content.x) * childAlignment.x
                              : inner.Max().y - (inner.size.y - content.y) * (1 - childAlignment.y);
    for (RectTransform* child : children) {
        const Vec2 size = child->Size();
        Vec2 corner;
        if (horizontal) {
            corner = {cursor, inner.position.y + (inner.size.y - size.y) * childAlignment.y};
            cursor += size.x + step;
        } else {
            corner = {inner.position.x + (inner.size.x - size.x) * childAlignment.x, cursor - size.y};
            cursor -= size.y + step;
        }
        // A local position is where the pivot lies, so the pivot's share of the size is added to
        // the corner.
        child->SetLocalPosition(corner + child->pivot * size);
    }
}

} // namespace Engine
