#pragma once

#include "engine/ui/RectTransform.h"

namespace Engine {

/// The root of a tree of UI elements, which are drawn in hierarchy order. Disabling it hides the tree and takes it out
/// of pointer hits, without deactivating anything.
class Canvas final : public Component {
public:
    enum class Space {
        /// Covers the screen, scaled so that it is at least ReferenceSize units in both directions.
        Screen,
        /// Lies in its object's XY plane, one unit to a local unit, and reads rightly when seen along +Z. It is only
        /// drawn: pointers pass through it.
        World,
    };

    /// The layout size that a screen canvas keeps at least, in canvas units.
    static constexpr Vec2 ReferenceSize{1280, 720};

    Space space = Space::Screen;
    /// Higher ones are drawn later and hit first.
    int sortingOrder = 0;
    /// While a modal canvas is enabled the cursor is free and nothing under it gets input.
    bool isModal = false;

    /// Pixels to a canvas unit.
    float ScaleFactor() const;
    /// In canvas units: the screen's for a screen canvas, the root rectangle's for a world one.
    Vec2 Size() const;
    /// From the root rectangle's local coordinates to screen pixels, or to the world.
    Mat4 CanvasToTarget() const;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
};

/// Fades or switches off everything below it.
class CanvasGroup final : public Component {
public:
    /// Multiplies the alpha of everything below.
    float alpha = 1;
    /// False keeps pointer events, shortcuts and the d-pad from everything below; it still blocks pointers.
    bool interactable = true;
    /// False lets pointers through everything below.
    bool blocksRaycasts = true;
};

/// Whether every enabled `CanvasGroup` on `object` and above it, up to its canvas, lets it take input.
bool GroupsAllowInteraction(const SceneObject& object);

} // namespace Engine
