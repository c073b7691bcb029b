#pragma once

#include "engine/core/Event.h"
#include "engine/core/System.h"
#include "engine/render/Overlay.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIFrame.h"

#include <memory>
#include <optional>

namespace Engine {

class Button;
class Canvas;
class Fonts;
class Graphic;
class Gui;
class ModalHold;
class PointerRouter;
class SelectionNavigator;

/// Turns device input into pointer events, shortcuts and selection, and canvases into the frame's overlays.
class UISystem final : public System<UISystem> {
public:
    /// Made by the Application; fonts load on first use.
    UISystem();
    ~UISystem();

    /// The immediate-mode pass: raised while a frame's overlays are collected, after the canvases, so that handlers
    /// can draw labels with the Gui they are given.
    Event<Gui&> OnGui;

    /// Whether the pointer, or any finger, is over a raycast target that its filters accept.
    bool IsPointerOverUI() const;
    /// The topmost graphic that a pointer at `screenPoint` would hit, if any.
    Graphic* Raycast(Vec2 screenPoint) const;

    /// Forgets which button the d-pad has selected.
    void ClearSelection();
    /// The button the d-pad has selected, if any.
    Button* Selected() const;
    /// Selects a button for the d-pad; null clears.
    void Select(Button* button);
    /// The window in which the d-pad moves the selection; null leaves the d-pad to the game, except under a modal
    /// canvas, whose buttons are then the ones to choose from.
    void SetSelectionScope(SceneObject* window);

    /// Shared by every text.
    Fonts& GetFonts();

    /// For the Application, after Input::BeginFrame: pointer events, shortcuts and selection.
    void BeginFrame();
    /// Adds every enabled canvas, then the immediate-mode labels, to `overlays`.
    void CollectOverlays(FrameOverlays& overlays);

private:
    friend class Canvas;

    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);
    /// Holds a ModalHold while any modal canvas is enabled.
    void RefreshModal();
    /// Clicks the topmost eligible button for each shortcut key pressed; `submitted` means the d-pad's submit key
    /// already clicked the selection.
    void RunShortcuts(bool submitted);

    std::vector<Handle<Canvas>> _canvases;
    UIFrame _frame;
    std::unique_ptr<Fonts> _fonts;
    std::unique_ptr<PointerRouter> _pointers;
    std::unique_ptr<SelectionNavigator> _navigator;
    std::unique_ptr<ModalHold> _modalHold;
    Handle<SceneObject> _selectionScope;
    Subscription _overlaySubscription;
    bool _isDrawn = false;
};

} // namespace Engine
