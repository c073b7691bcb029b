#pragma once

#include "engine/ui/Canvas.h"
#include "game/Prelude.h"

namespace UI {

/// Base of every full-screen panel. Its object carries a CanvasGroup; the UIManager shows one window at a time.
class UIWindow : public Component {
public:
    /// Activates the window's object, makes it opaque and interactable, then calls OnShow.
    virtual void Show();
    /// Fades it out, takes it out of pointer hits, deactivates its object, then calls OnHide.
    virtual void Hide();

    /// Whether the window's object is active, that is, whether it is showing.
    bool IsShown() const { return Object().IsActiveSelf(); }
    /// Whether an interstitial must wait while this window is on top, as the player is in the middle of something
    /// that an ad would spoil.
    virtual bool HoldsBackInterstitials() const { return false; }

protected:
    /// Fetches the canvas group.
    void OnCreate() override;
    /// Runs at the end of Show.
    virtual void OnShow() {}
    /// Runs at the end of Hide.
    virtual void OnHide() {}

    /// The canvas group on the window's own object, added if the scene left it out.
    CanvasGroup& Group();

private:
    Handle<CanvasGroup> _canvasGroup;
};

/// Shown while a scene loads or the roles are drawn.
class LoadingWindow final : public UIWindow {};

} // namespace UI
