/*
 * Turns canvas trees into one flat list of elements in drawing order and answers pointer queries
 * against it. Gather lays out a canvas's whole tree before it walks that tree, because the walk
 * reads the rectangles the layout leaves behind. The walk passes an Inherited value down by copy,
 * so what one child changes never reaches its siblings. Hit reads the finished list from the back,
 * which makes the element drawn last the first one asked.
 */
#include "engine/ui/UIFrame.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRow.h"
#include "engine/ui/ScrollView.h"

namespace Engine {
namespace {

/// What a parent passes down to its children.
struct Inherited {
    Mat4 toTarget{1};
    Rect parentRect;
    Vec4 modulate{1};
    bool interactable = true;
    bool blocksRaycasts = true;
    std::optional<PixelRect> clip;
};

// A missing component and a disabled one both come back as null, so callers need a single check.
template <class T>
T* Enabled(const SceneObject& object) {
    T* component = object.Get<T>();
    return component && component->IsActiveAndEnabled() ? component : nullptr;
}

/// Rows deepest first, so that a row that fits its content is sized before its parent row places it.
void Lay(SceneObject& object) {
    // Unlike Walk, this also goes down into nested canvases.
    for (SceneObject* child : object.Children())
        if (child->IsActiveSelf())
            Lay(*child);
    if (LayoutRow* row = Enabled<LayoutRow>(object))
        row->Apply();
    if (ScrollView* scroll = Enabled<ScrollView>(object))
        scroll->Clamp();
}

// Rounds outwards, so that a partly covered pixel is kept: a span from 10.4 to 20.2 becomes x 10
// with width 11.
PixelRect PixelsOf(const Rect& rect) {
    const Int2 min{glm::floor(rect.position)};
    const Int2 max{glm::ceil(rect.Max())};
    return {min.x, min.y, max.x - min.x, max.y - min.y};
}

void Walk(SceneObject& object, Inherited here, int layer, bool isOnScreen, UIFrame& frame) {
    RectTransform* rect = object.Get<RectTransform>();
    if (rect) {
        // Needs the parent's rectangle, so it must run before `parentRect` is replaced by this
        // object's own. An object without a RectTransform passes both on unchanged.
        here.toTarget = here.toTarget * rect->LocalToParent(here.parentRect);
        const Vec2 size = rect->SizeIn(here.parentRect.size);
        // The local origin is the pivot: a size of 100 by 40 with the pivot at (0.5, 0.5) starts
        // at (-50, -20).
        here.parentRect = {-rect->pivot * size, size};
    }
    if (const CanvasGroup* group = Enabled<CanvasGroup>(object)) {
        // Nested groups multiply, so 0.5 inside 0.5 gives 0.25, and a flag that one group clears
        // stays cleared for everything below it.
        here.modulate.a *= group->alpha;
        here.interactable &= group->interactable;
        here.blocksRaycasts &= group->blocksRaycasts;
    }
    Button* button = Enabled<Button>(object);
    if (button) {
        const ButtonStateLook& look = button->CurrentLook();
        here.modulate *= Vec4{look.tint.r, look.tint.g, look.tint.b, look.tint.a};
        // Multiplied on the right, so the look scales the button and its children about the
        // button's local origin.
        here.toTarget = here.toTarget * Compose({}, {}, Vec3{look.scale, look.scale, 1});
    }
    if (rect)
        frame.elements.push_back({.object = object,
                                  .rect = rect,
                                  .graphic = Enabled<Graphic>(object),
                                  .button = button,
                                  .localToTarget = here.toTarget,
                                  .localRect = here.parentRect,
                                  .modulate = here.modulate,
                                  .interactable = here.interactable,
                                  .blocksRaycasts = here.blocksRaycasts,
                                  .isOnScreen = isOnScreen,
                                  .clip = here.clip,
                                  .layer = layer});
    // Set only after the element was listed, so the view's own graphic is cut by outer clips but
    // not by its own. A view inside another keeps the overlap of both.
    if (rect && isOnScreen && Enabled<ScrollView>(object)) {
        const PixelRect view = PixelsOf(TransformRect(here.toTarget, here.parentRect));
        here.clip = here.clip ? here.clip->Intersection(view) : view;
    }
    for (SceneObject* child : object.Children())
        if (child->IsActiveSelf() && !child->Get<Canvas>())
            Walk(*child, here, layer, isOnScreen, frame);
}

} // namespace

bool UIElement::Contains(Vec2 screenPoint) const {
    if (clip &&
        !Rect{{float(clip->x), float(clip->y)}, {float(clip->width), float(clip->height)}}.Contains(screenPoint))
        return false;
    const float determinant = localToTarget[0][0] * localToTarget[1][1] - localToTarget[0][1] * localToTarget[1][0];
    // An element flattened to nothing, for example by a scale of 0, has no inverse to bring the
    // point into local coordinates, so it contains no point.
    if (std::abs(determinant) < 1e-12F)
        return false;
    return localRect.Contains(Vec2{TransformPoint(glm::inverse(localToTarget), Vec3{screenPoint, 0})});
}

UIFrame UIFrame::Gather(std::span<const Handle<Canvas>> canvases) {
    UIFrame frame;
    int layer = 0;
    for (const Handle<Canvas>& handle : canvases) {
        Canvas* canvas = handle.Get();
        // A skipped canvas uses up no layer number.
        if (!canvas || !canvas->IsActiveAndEnabled())
            continue;
        Lay(canvas->Object());
        const bool isOnScreen = canvas->space == Canvas::Space::Screen;
        // A later modal canvas overwrites an earlier one: with modal canvases at layers 1 and 2,
        // input starts at 2.
        if (canvas->isModal && isOnScreen) {
            frame.firstInputLayer = layer;
            frame.isModal = true;
        }
        Walk(canvas->Object(), {.toTarget = canvas->CanvasToTarget()}, layer, isOnScreen, frame);
        ++layer;
    }
    return frame;
}

// The result points into `elements` and is valid only as long as that vector is unchanged.
const UIElement* UIFrame::Hit(Vec2 screenPoint) const {
    for (auto element = elements.rbegin(); element != elements.rend(); ++element) {
        // Layers never fall along the list, so the first element below the limit ends the search.
        if (element->layer < firstInputLayer)
            break;
        const Graphic* graphic = element->graphic.Get();
        if (!graphic || !graphic->raycastTarget || !element->blocksRaycasts || !element->isOnScreen ||
            !element->Contains(screenPoint))
            continue;
        const SceneObject* object = element->object.Get();
        const auto filters = object ? object->GetAll<RaycastFilter>() : std::vector<RaycastFilter*>{};
        // An element without filters passes, and a disabled filter has no say. When one refuses,
        // the search goes on to the elements underneath.
        const bool passes = std::ranges::all_of(filters, [&](const RaycastFilter* filter) {
            const auto* component = dynamic_cast<const Component*>(filter);
            return (component && !component->IsActiveAndEnabled()) || filter->IsRaycastLocationValid(screenPoint);
        });
        if (passes)
            return &*element;
    }
    return nullptr;
}

const UIElement* UIFrame::Find(const SceneObject& object) const {
    const auto found = std::ranges::find_if(elements, [&](const UIElement& e) { return e.object.Get() == &object; });
    return found == elements.end() ? nullptr : &*found;
}

} // namespace Engine
