/*
 * Runs the UI's share of a frame in two passes. BeginFrame gathers the canvases into `_frame` and
 * feeds it to the pointers, the selection and the shortcuts, in that order; CollectOverlays
 * gathers afresh and draws. Pointer queries between two frames are answered from `_frame`, so they
 * see the UI as it stood at the last BeginFrame.
 */
#include "engine/ui/UISystem.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Fonts.h"
#include "engine/ui/Gui.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/SelectionNavigator.h"

namespace Engine {
namespace {

/// Texture pixels for a unit of a world canvas, whose size on the screen changes with the view.
constexpr float WorldPixelsPerUnit = 2;

} // namespace

UISystem::UISystem()
    : _pointers(std::make_unique<PointerRouter>()), _navigator(std::make_unique<SelectionNavigator>()) {}

// Defined here because the header only declares the classes its unique_ptr members own, and
// deleting them needs the full types.
UISystem::~UISystem() = default;

Fonts& UISystem::GetFonts() {
    if (!_fonts)
        _fonts = std::make_unique<Fonts>(Fonts::DefaultFiles());
    return *_fonts;
}

void UISystem::Register(Canvas& canvas) {
    // Registering a canvas twice keeps one entry, so its elements are not gathered twice.
    if (std::ranges::find(_canvases, &canvas, &Handle<Canvas>::Get) == _canvases.end())
        _canvases.emplace_back(canvas);
    RefreshModal();
}

void UISystem::Unregister(Canvas& canvas) {
    std::erase_if(_canvases, [&](const Handle<Canvas>& handle) { return !handle || handle.Get() == &canvas; });
    RefreshModal();
}

void UISystem::RefreshModal() {
    const bool isModal = std::ranges::any_of(_canvases, [](const Handle<Canvas>& canvas) {
        return canvas && canvas->isModal && canvas->space == Canvas::Space::Screen;
    });
    // One hold serves however many modal canvases there are; it is made for the first and dropped
    // when none is left.
    if (isModal && !_modalHold)
        _modalHold = std::make_unique<ModalHold>();
    else if (!isModal)
        _modalHold.reset();
}

void UISystem::BeginFrame() {
    // The renderer may start after the UI, so the UI joins it at the first frame.
    if (!_isDrawn && Graphics::Exists()) {
        _overlaySubscription = Graphics::Get().OnCollectOverlays.Subscribe(*this, &UISystem::CollectOverlays);
        _isDrawn = true;
    }
    // Dead handles must go before the sort, which reads `sortingOrder` through each handle.
    std::erase_if(_canvases, [](const Handle<Canvas>& canvas) { return !canvas; });
    // Stable, so canvases with equal orders keep their places and do not swap from frame to frame.
    std::ranges::stable_sort(_canvases, {}, [](const Handle<Canvas>& canvas) { return canvas->sortingOrder; });
    // `isModal` and `space` can change without a new registration, so they are checked again each
    // frame.
    RefreshModal();

    _frame = UIFrame::Gather(_canvases);
    const Input& input = Input::Get();
    _pointers->Update(_frame, input);
    // A press drops the selection before the navigator runs, so this frame's update starts without
    // it.
    if (_pointers->WasAnyPressed())
        _navigator->Select(nullptr);
    const bool submitted = _navigator->Update(_frame, input, _selectionScope.Get());
    RunShortcuts(submitted);
}

void UISystem::RunShortcuts(bool submitted) {
    const Input& input = Input::Get();
    std::vector<Key> used;
    // The submit key has already clicked the selection, so no shortcut may use that press again.
    if (submitted)
        used.push_back(SelectionNavigator::SubmitKey);
    // The topmost button takes a key, so that one press never does two things.
    for (auto element = _frame.elements.rbegin(); element != _frame.elements.rend(); ++element) {
        if (element->layer < _frame.firstInputLayer)
            break;
        Button* button = element->button.Get();
        // A faded-out or non-interactable button does not use up the key, which stays free for a
        // button further down.
        if (!button || element->modulate.a <= 0 || !element->interactable)
            continue;
        for (const Key key : button->shortcuts) {
            if (!input.WasPressed(key) || std::ranges::find(used, key) != used.end())
                continue;
            used.push_back(key);
            Log::Guarded("a button shortcut", [&] { button->Click(); });
            // One click per button and frame: if two of its shortcuts are pressed together, the
            // second key is left for a button below.
            break;
        }
    }
}

void UISystem::CollectOverlays(FrameOverlays& overlays) {
    // Gathered again instead of reusing `_frame`, so that whatever changed since BeginFrame is
    // drawn as it stands now.
    const UIFrame frame = UIFrame::Gather(_canvases);
    for (const UIElement& element : frame.elements) {
        const Graphic* graphic = element.graphic.Get();
        if (!graphic || element.modulate.a <= 0)
            continue;
        // The length of the matrix's first column is the screen pixels per local unit, and turning
        // does not alter it: a scale of 3 gives 3 at any angle.
        const float pixelsPerUnit =
            element.isOnScreen ? glm::length(Vec3{element.localToTarget[0]}) : WorldPixelsPerUnit;
        UIMesh mesh{element.isOnScreen ? overlays.screen : overlays.world, element.localToTarget,
                    element.isOnScreen ? element.clip : std::nullopt, pixelsPerUnit, element.isOnScreen};
        const Vec4 modulate = element.modulate;
        Log::Guarded("drawing the UI", [&] {
            graphic->Populate(mesh, element.localRect, {modulate.r, modulate.g, modulate.b, modulate.a});
        });
    }
    Gui gui{overlays.screen, GetFonts()};
    OnGui.Raise(gui);
}

bool UISystem::IsPointerOverUI() const {
    const Input& input = Input::Get();
    // With a touchscreen the mouse position is ignored, so without a finger down the answer is
    // false.
    if (!input.HasTouchscreen() && _frame.Hit(input.MousePosition()))
        return true;
    return std::ranges::any_of(input.Touches(), [&](const Touch& touch) { return _frame.Hit(touch.position); });
}

Graphic* UISystem::Raycast(Vec2 screenPoint) const {
    const UIElement* hit = _frame.Hit(screenPoint);
    return hit ? hit->graphic.Get() : nullptr;
}

void UISystem::ClearSelection() {
    _navigator->Select(nullptr);
}

Button* UISystem::Selected() const {
    return _navigator->Selected();
}

void UISystem::Select(Button* button) {
    _navigator->Select(button);
}

void UISystem::SetSelectionScope(SceneObject* window) {
    // Kept as a handle, which BeginFrame resolves anew each frame.
    _selectionScope = window;
}

} // namespace Engine
