#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UIWindow.h"

#include <array>
#include <string>
#include <vector>

namespace Vantro {
class ColorScanner;
class HiderDrawingMode;
} // namespace Vantro

namespace UI {

class BrightnessSliderInput;
class ColorWheelInput;
class HorizontalSliderInput;

/// The painting window. Opening it first scans the screen for the colours around the hider, with the interface hidden
/// for a frame, and then shows them as suggestions beside the palette, the wheel and the pipette, with the hider's
/// drawing mode on. Closing it turns the drawing mode off.
class PaintModeMenu final : public UIWindow {
public:
    /// The palette, in button order.
    static constexpr std::array<Color, 15> DefaultPalette{{
        {1, 1, 1},
        {0, 0, 0},
        {0.5F, 0.5F, 0.5F},
        {0.5F, 0.25F, 0},
        {1, 0, 0},
        {1, 0.5F, 0},
        {1, 235.0F / 255, 4.0F / 255},
        {0, 1, 0},
        {0, 0.5F, 0},
        {0, 1, 1},
        {0, 0.5F, 0.5F},
        {0, 0, 1},
        {0.5F, 0, 1},
        {1, 0, 1},
        {1, 0.4F, 0.7F},
    }};
    /// Hue step between the suggestions made up from the first scanned colour.
    static constexpr float SuggestionHueStep = 0.05F;
    /// How close, per channel, a button's colour must be to the brush colour to be outlined.
    static constexpr float OutlineMatch = 0.01F;

    /// A hider halfway through a coat of paint is never interrupted by an ad.
    bool HoldsBackInterstitials() const override { return true; }

    // Collaborators

    /// The human hider's when not set.
    Handle<Vantro::HiderDrawingMode> drawingMode;
    Handle<Vantro::ColorScanner> colorScanner;

    // Colour controls

    Handle<ColorWheelInput> colorWheel;
    /// The wheel's picture, tinted grey by the brightness.
    Handle<Image> colorWheelImage;
    Handle<BrightnessSliderInput> brightnessSlider;
    /// The current colour.
    Handle<Image> currentColorImage;
    /// The current colour's code, such as "#00FFFF".
    Handle<Text> hexText;

    // Pipette

    Handle<Button> pipetteButton;
    Color pipetteActiveColor{0.6F, 0.6F, 0.6F};
    Color pipetteInactiveColor = Colors::White;
    /// Follows the finger while picking, this far from it so that the finger does not cover it.
    Handle<RectTransform> pipetteCursor;
    Vec2 pipetteCursorOffset{0, 100};

    // Brush

    Handle<HorizontalSliderInput> brushSizeSlider;
    int minBrushSize = 1;
    int maxBrushSize = 20;
    int defaultBrushSize = 5;
    /// Scaled with the brush size.
    Handle<RectTransform> brushPreviewRect;
    /// The preview's picture, shown in the current colour.
    Handle<Image> brushPreviewImage;

    // Hint

    /// The line that tells a newcomer what a press does; it changes while the pipette waits for one.
    Handle<Text> hintText;
    /// The hint while the brush paints.
    std::string brushHint;
    /// The hint while the pipette is on.
    std::string pipetteHint;

    // Colour buttons

    /// Filled from the scan.
    std::vector<Handle<Button>> recommendedColorButtons;
    std::vector<Handle<Button>> paletteButtons;
    /// Given to the palette buttons in order; those beyond keep the colour set on them.
    std::vector<Color> defaultPaletteColors{DefaultPalette.begin(), DefaultPalette.end()};

    /// Scans, then shows the window with the drawing mode on. A second call during the scan does nothing.
    void Show() override;
    /// Hides the window, cancels a scan that has not finished, and turns the drawing mode and the pipette off.
    void Hide() override;
    /// For the pose button: opens the pose window.
    void OnOpenPoseMenuClicked();

    /// Makes `color` the current one, and sets the controls to show it.
    void SetCurrentColor(Color color);
    /// Whether a scan started by Show is running.
    bool IsScanning() const { return _isScanning; }
    /// Shows `colors` on the recommended buttons, in order; buttons beyond them show the first colour with its hue
    /// moved step by step. With no colours the buttons are hidden.
    void FillRecommended(const std::vector<Color>& colors);
    /// The brush size for a slider value.
    int BrushSizeFor(float sliderValue) const;

private:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

    void SetUp();
    /// Follows the drawing mode's pipette; finds the human hider's when none was set.
    void BindDrawingMode();
    void ShowWithColors(const std::vector<Color>& colors);
    void ApplyColor(Color color);
    void OutlineMatchingButton();
    void Outline(Button* button);
    void ClearOutlines();
    void SetPipetteState(bool isOn);
    void RefreshPipetteVisuals();
    void TintWheel(float value);

    void OnWheelChanged(float hue, float saturation);
    void OnBrightnessChanged(float value);
    void OnColorButtonClicked(Handle<Button> button);
    void OnPipetteColor(Color color);
    void OnPipetteButtonClicked();
    void OnBrushSizeChanged(float value);

    float _currentHue = 0;
    float _currentSaturation = 0;
    float _currentValue = 1;
    bool _isUpdatingUIFromCode = false;
    bool _isScanning = false;
    TaskHandle _scan;
    Handle<Image> _pipetteCursorImage;
    Handle<Vantro::HiderDrawingMode> _boundDrawingMode;
    std::vector<Subscription> _drawingSubscriptions;
};

} // namespace UI
