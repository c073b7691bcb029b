#pragma once

#include "engine/ui/Graphic.h"
#include "game/ui/SliderInput.h"
#include "game/ui/UIWindow.h"

namespace UI {

/// The settings window: a sound switch with a sliding knob, the camera sensitivity, the way back to the main menu,
/// and a close button that reports what changed.
class SettingMenu final : public UIWindow {
public:
    /// The preference that the look reads; 0.2 + 0.5 x the slider's value.
    static constexpr std::string_view SensitivityPrefKey = "CameraSensitivityRaw";
    static constexpr float DefaultSensitivity = 0.35F;
    static constexpr float SensitivityFloor = 0.2F;
    static constexpr float SensitivitySpan = 0.5F;
    /// A smaller change of sensitivity is not worth reporting.
    static constexpr float SensitivityReportThreshold = 0.01F;
    static constexpr float KnobSeconds = 0.2F;

    Handle<Image> soundBgImage;
    Handle<Image> soundCircleImage;
    /// The knob, moved along its local x.
    Handle<RectTransform> soundCircleRect;
    SpritePtr soundBgOn;
    SpritePtr soundBgOff;
    SpritePtr soundCircleOn;
    SpritePtr soundCircleOff;
    /// The knob's local x with the sound on, and off.
    float circlePositionOn = 30;
    float circlePositionOff = -30;
    /// Camera sensitivity, 0..1.
    Handle<HorizontalSliderInput> sensitivitySlider;

    /// For the sound switch: flips the mute and slides the knob.
    void ToggleSound();
    /// For the main-menu button.
    void OnMainMenuButtonClicked();
    /// For the close button: reports what changed since the window was last enabled or reported, then closes.
    void OnCloseButtonClicked();

    /// Shows the switch on or off, sliding the knob unless `instant`.
    void UpdateSoundVisuals(bool isOn, bool instant);

protected:
    void OnEnable() override;
    void OnStart() override;

private:
    static float StoredSensitivity();
    static bool IsMutedNow();
    void WriteSensitivity(float sliderValue);

    TaskHandle _circleTween;
    float _initialSensitivity = DefaultSensitivity;
    bool _initialMute = false;
};

} // namespace UI
