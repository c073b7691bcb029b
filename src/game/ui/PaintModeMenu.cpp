/*
 * Keeps one current colour and one brush size in step across the wheel, the sliders, the buttons,
 * the pipette and the hider's drawing mode. Show starts a scan whose callback reaches
 * ShowWithColors; that shows the window, binds the drawing mode, takes over its brush colour and
 * fills the suggestions. Every colour choice ends in ApplyColor, which writes the previews and the
 * brush. Hue, saturation and value are stored apart, so the wheel and the brightness slider each
 * change their own part and keep the other's. A flag silences control events while code moves the
 * controls.
 */
#include "game/ui/PaintModeMenu.h"

#include "engine/input/Input.h"
#include "game/hider/ColorPickerPipette.h"
#include "game/hider/HiderDrawingMode.h"
#include "game/hider/SelectPoseMenu.h"
#include "game/match/PlayerRoleManager.h"
#include "game/ui/ColorScanner.h"
#include "game/ui/ColorWheelInput.h"
#include "game/ui/PaletteColorButtonRef.h"
#include "game/ui/SliderInput.h"
#include "game/ui/UIManager.h"

#include <algorithm>
#include <cmath>

namespace UI {

namespace {

/// The picture that shows an element's colour: its own, or that of the face drawn under its content.
Image* ImageOf(const SceneObject& element) {
    if (Image* own = element.Get<Image>())
        return own;
    const SceneObject* face = element.FindDescendant("Face");
    return face ? face->Get<Image>() : nullptr;
}

Image* ImageOf(Button* button) {
    return button ? ImageOf(button->Object()) : nullptr;
}

bool IsActiveButton(const Button* button) {
    return button && button->Object().IsActiveInHierarchy();
}

// Alpha is left out of the comparison. A channel of 0.505 matches 0.5, while 0.52 does not.
bool Matches(Color a, Color b) {
    return std::abs(a.r - b.r) <= PaintModeMenu::OutlineMatch && std::abs(a.g - b.g) <= PaintModeMenu::OutlineMatch &&
           std::abs(a.b - b.b) <= PaintModeMenu::OutlineMatch;
}

} // namespace

void PaintModeMenu::OnCreate() {
    UIWindow::OnCreate();
    // Set up on creation rather than at start: the first Show fills and outlines the buttons right after it
    // activates the window, before any start would run.
    SetUp();
}

void PaintModeMenu::SetUp() {
    if (RectTransform* cursor = pipetteCursor)
        if (Image* image = ImageOf(cursor->Object()))
            _pipetteCursorImage = *image;
    if (colorWheel)
        Keep(colorWheel->OnColorChanged.Subscribe(*this, &PaintModeMenu::OnWheelChanged));
    if (brightnessSlider)
        Keep(brightnessSlider->OnValueChanged.Subscribe(*this, &PaintModeMenu::OnBrightnessChanged));
    if (pipetteButton)
        Keep(pipetteButton->OnClick.Subscribe(*this, &PaintModeMenu::OnPipetteButtonClicked));
    if (brushSizeSlider)
        Keep(brushSizeSlider->OnValueChanged.Subscribe(*this, &PaintModeMenu::OnBrushSizeChanged));

    for (auto* buttons : {&recommendedColorButtons, &paletteButtons})
        for (const Handle<Button>& button : *buttons) {
            if (!button)
                continue;
            if (auto* outline = button->Object().Get<PaletteColorButtonRef>())
                outline->SetOutlineActive(false);
            // The lambda holds its own copy of the handle, so each click knows its button after
            // the loop has moved on.
            Handle<Button> clicked = button;
            Keep(button->OnClick.Subscribe([this, clicked] { OnColorButtonClicked(clicked); }));
        }
    // Stops at the shorter of the two lists, so neither is read past its end.
    for (std::size_t i = 0; i < std::min(paletteButtons.size(), defaultPaletteColors.size()); ++i)
        if (Image* image = ImageOf(paletteButtons[i]))
            image->color = defaultPaletteColors[i];

    BindDrawingMode();
    RefreshPipetteVisuals();
}

void PaintModeMenu::BindDrawingMode() {
    // Tried at set-up and again at each show, since the hider may not be there yet on creation.
    // Inactive children are searched too.
    if (!drawingMode)
        if (const Vantro::PlayerRoleManager* roles = Vantro::PlayerRoleManager::Instance())
            if (const SceneObject* hider = roles->hiderPlayer)
                if (auto* found = hider->GetInChildren<Vantro::HiderDrawingMode>(Inactive::Include))
                    drawingMode = *found;
    // Runs once for each drawing mode: a reopened window keeps the brush size chosen before, while
    // a new drawing mode replaces the old subscriptions and starts from the default size.
    if (Vantro::HiderDrawingMode* drawing = drawingMode; drawing && drawing != _boundDrawingMode.Get()) {
        _boundDrawingMode = *drawing;
        _drawingSubscriptions.clear();
        _drawingSubscriptions.push_back(drawing->OnColorPicked.Subscribe(*this, &PaintModeMenu::OnPipetteColor));
        _drawingSubscriptions.push_back(
            drawing->OnPipetteModeEnded.Subscribe(*this, &PaintModeMenu::RefreshPipetteVisuals));
        // Equal limits would divide by zero. With limits 1 and 20 and default 5 the slider goes to
        // 4 / 19, about 0.21, which BrushSizeFor turns back into 5.
        if (brushSizeSlider && maxBrushSize != minBrushSize) {
            const float value =
                std::clamp(float(defaultBrushSize - minBrushSize) / float(maxBrushSize - minBrushSize), 0.0F, 1.0F);
            brushSizeSlider->SetValue(value);
            // Called directly, so the size and the preview are set whether or not SetValue raises
            // the change event.
            OnBrushSizeChanged(value);
        }
    }
}

void PaintModeMenu::OnDestroy() {
    _drawingSubscriptions.clear();
}

void PaintModeMenu::Show() {
    if (_isScanning)
        return;
    Vantro::ColorScanner* scanner = colorScanner;
    if (!scanner) {
        ShowWithColors({});
        return;
    }
    // Set before the routine starts: if the scan finished inside StartRoutine, setting the flag
    // afterwards would leave it on and make later calls return at once.
    _isScanning = true;
    // The routine is started on the scanner, so this window may be gone when it ends; the handle
    // tells.
    Handle<PaintModeMenu> self = *this;
    _scan = scanner->StartRoutine(scanner->Scan([self](const std::vector<Color>& colors) {
        if (self)
            self->ShowWithColors(colors);
    }));
}

void PaintModeMenu::ShowWithColors(const std::vector<Color>& colors) {
    _isScanning = false;
    UIWindow::Show();
    BindDrawingMode();
    // The controls could not place their handles before their own set-up: place them now that the window shows.
    if (brushSizeSlider)
        brushSizeSlider->SetValue(brushSizeSlider->Value());
    if (Vantro::HiderDrawingMode* drawing = drawingMode) {
        drawing->ToggleDrawingMode(true);
        SetCurrentColor(drawing->currentBrushColor);
    }
    // The suggestions are filled before the outline is chosen, because that compares the brush
    // with the colours on the buttons.
    FillRecommended(colors);
    OutlineMatchingButton();
}

void PaintModeMenu::Hide() {
    // A window closed while it scans stays closed: the scan's end must not show it after all.
    _scan.Cancel();
    // A cancelled scan does not reach ShowWithColors, so the flag is cleared here; otherwise the
    // next Show would return at once.
    _isScanning = false;
    UIWindow::Hide();
    if (drawingMode) {
        drawingMode->ToggleDrawingMode(false);
        SetPipetteState(false);
    }
}

void PaintModeMenu::OnOpenPoseMenuClicked() {
    if (UIManager* manager = UIManager::Instance())
        manager->OpenWindow<SelectPoseMenu>();
}

void PaintModeMenu::SetCurrentColor(Color color) {
    const Hsv hsv = color.ToHsv();
    _currentHue = hsv.hue;
    _currentSaturation = hsv.saturation;
    _currentValue = hsv.value;
    // If moving the slider raises its change event, the handler would rebuild the colour from HSV
    // and clear the outlines; the flag makes it return first.
    _isUpdatingUIFromCode = true;
    if (brightnessSlider)
        brightnessSlider->SetValue(_currentValue);
    if (colorWheel)
        colorWheel->SetCursorFromHueSaturation(_currentHue, _currentSaturation);
    TintWheel(_currentValue);
    _isUpdatingUIFromCode = false;
    // Applies the colour as given, not one rebuilt from HSV, so rounding cannot shift it.
    ApplyColor(color);
}

void PaintModeMenu::ApplyColor(Color color) {
    const Color opaque = color.WithAlpha(1);
    if (currentColorImage)
        currentColorImage->color = opaque;
    if (hexText)
        hexText->text = "#" + opaque.ToHex();
    if (_pipetteCursorImage)
        _pipetteCursorImage->color = opaque;
    if (brushPreviewImage)
        brushPreviewImage->color = opaque;
    if (drawingMode)
        drawingMode->currentBrushColor = opaque;
}

void PaintModeMenu::TintWheel(float value) {
    if (colorWheelImage)
        colorWheelImage->color = {value, value, value, 1};
}

void PaintModeMenu::FillRecommended(const std::vector<Color>& colors) {
    const Hsv first = colors.empty() ? Hsv{} : colors.front().ToHsv();
    for (std::size_t i = 0; i < recommendedColorButtons.size(); ++i) {
        Button* button = recommendedColorButtons[i];
        if (!button)
            continue;
        button->Object().SetActive(!colors.empty());
        Image* image = ImageOf(button);
        if (colors.empty() || !image)
            continue;
        if (i < colors.size()) {
            image->color = colors[i];
        } else {
            // With a first hue of 0.9 and i = 3 the sum is 0.9 + 0.15 = 1.05; taking off the whole
            // part wraps it round to 0.05.
            const float hue = first.hue + SuggestionHueStep * float(i);
            image->color = Color::FromHsv({hue - std::floor(hue), first.saturation, first.value});
        }
    }
}

void PaintModeMenu::OutlineMatchingButton() {
    const Color brush = drawingMode ? drawingMode->currentBrushColor : Colors::White;
    // The palette goes first, so a colour present in both groups is outlined there, and the return
    // keeps the outline to one button. Inactive buttons are passed over, since hidden suggestions
    // may still carry the colours of an earlier scan.
    for (auto* buttons : {&paletteButtons, &recommendedColorButtons})
        for (const Handle<Button>& button : *buttons)
            if (IsActiveButton(button) && ImageOf(button) && Matches(ImageOf(button)->color, brush)) {
                Outline(button);
                return;
            }
    ClearOutlines();
}

void PaintModeMenu::Outline(Button* button) {
    ClearOutlines();
    if (auto* outline = button ? button->Object().Get<PaletteColorButtonRef>() : nullptr)
        outline->SetOutlineActive(true);
}

void PaintModeMenu::ClearOutlines() {
    for (auto* buttons : {&recommendedColorButtons, &paletteButtons})
        for (const Handle<Button>& button : *buttons)
            if (auto* outline = button ? button->Object().Get<PaletteColorButtonRef>() : nullptr)
                outline->SetOutlineActive(false);
}

void PaintModeMenu::SetPipetteState(bool isOn) {
    if (Vantro::HiderDrawingMode* drawing = drawingMode) {
        if (isOn)
            drawing->isPipetteMode = true;
        else
            drawing->CancelPipette();
    }
    RefreshPipetteVisuals();
}

void PaintModeMenu::RefreshPipetteVisuals() {
    // Reads the drawing mode's own flag rather than the click, so without a drawing mode the
    // button keeps its inactive colour.
    const bool isOn = drawingMode && drawingMode->isPipetteMode;
    if (Image* image = ImageOf(pipetteButton))
        image->color = isOn ? pipetteActiveColor : pipetteInactiveColor;
    if (Text* hint = hintText; hint && !brushHint.empty() && !pipetteHint.empty())
        hint->text = isOn ? pipetteHint : brushHint;
}

void PaintModeMenu::OnUpdate() {
    RectTransform* cursor = pipetteCursor;
    if (!cursor)
        return;
    const Vantro::HiderDrawingMode* drawing = drawingMode;
    // Pipette mode alone does not show the cursor; the pipette must also be picking.
    const bool isPicking = drawing && drawing->isPipetteMode && drawing->pipette && drawing->pipette->IsPicking();
    cursor->Object().SetActive(isPicking);
    if (isPicking && Input::Exists())
        cursor->SetScreenPosition(Input::Get().GetPointer().position + pipetteCursorOffset);
}

void PaintModeMenu::OnWheelChanged(float hue, float saturation) {
    if (_isUpdatingUIFromCode)
        return;
    _currentHue = hue;
    _currentSaturation = saturation;
    // The wheel reports no brightness, so the stored value completes the colour.
    ApplyColor(Color::FromHsv({hue, saturation, _currentValue}));
    SetPipetteState(false);
    ClearOutlines();
}

void PaintModeMenu::OnBrightnessChanged(float value) {
    if (_isUpdatingUIFromCode)
        return;
    _currentValue = value;
    // Uses the stored hue and saturation: at value 0 the colour is black, and they could not be
    // read back from it.
    ApplyColor(Color::FromHsv({_currentHue, _currentSaturation, value}));
    TintWheel(value);
    ClearOutlines();
}

void PaintModeMenu::OnColorButtonClicked(Handle<Button> button) {
    Image* image = ImageOf(button);
    if (!image)
        return;
    SetCurrentColor(image->color);
    SetPipetteState(false);
    Outline(button);
}

void PaintModeMenu::OnPipetteColor(Color color) {
    SetCurrentColor(color);
    // A colour picked from the scene was not chosen through a button, so no outline stays.
    ClearOutlines();
}

void PaintModeMenu::OnPipetteButtonClicked() {
    SetPipetteState(!(drawingMode && drawingMode->isPipetteMode));
}

int PaintModeMenu::BrushSizeFor(float sliderValue) const {
    // NaN would pass through the clamp and has no int to convert to, so a non-finite value counts
    // as 0, the smallest brush. With limits 1 and 20, 0.5 gives 9.5 + 1 = 10.5 before rounding.
    const float value = std::clamp(std::isfinite(sliderValue) ? sliderValue : 0.0F, 0.0F, 1.0F);
    // Halves go to the even size, so the slider's middle gives 10 rather than 11.
    return int(std::nearbyint(value * float(maxBrushSize - minBrushSize) + float(minBrushSize)));
}

void PaintModeMenu::OnBrushSizeChanged(float value) {
    const float clamped = std::clamp(std::isfinite(value) ? value : 0.0F, 0.0F, 1.0F);
    if (drawingMode)
        drawingMode->currentBrushSize = BrushSizeFor(clamped);
    if (RectTransform* preview = brushPreviewRect) {
        // Runs from 0.5 for the smallest brush to 2 for the largest; the default slider place of
        // about 0.21 gives about 0.82.
        const float scale = 0.5F + 1.5F * clamped;
        preview->Object().SetLocalScale({scale, scale, 1});
    }
}

} // namespace UI
