/*
 * Ties the sound switch and the sensitivity slider to the audio manager and the stored
 * preferences. OnEnable records the values as a baseline, changes take effect and are stored as
 * they are made, and the close button compares the current values with that baseline to decide
 * what to report. The slider works in 0 to 1, while the preference holds 0.2 to 0.7, so OnStart
 * and WriteSensitivity convert in opposite directions.
 */
#include "game/ui/SettingMenu.h"

#include "engine/core/Preferences.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Tween.h"
#include "game/analytics/GameAnalyticsEvents.h"
#include "game/audio/AudioManager.h"
#include "game/ui/UIManager.h"

#include <cmath>

namespace UI {

using Vantro::Audio::AudioManager;

float SettingMenu::StoredSensitivity() {
    return Preferences::Get().GetFloat(SensitivityPrefKey, DefaultSensitivity);
}

bool SettingMenu::IsMutedNow() {
    const AudioManager* audio = AudioManager::Instance();
    // Without an audio manager the sound counts as on, so the switch shows on.
    return audio && audio->IsMuted();
}

void SettingMenu::OnEnable() {
    _initialSensitivity = StoredSensitivity();
    _initialMute = IsMutedNow();
}

void SettingMenu::OnStart() {
    UpdateSoundVisuals(!IsMutedNow(), true);
    if (HorizontalSliderInput* slider = sensitivitySlider) {
        // The inverse of WriteSensitivity: the 2 is 1 / SensitivitySpan and must change with it.
        // The default 0.35 gives (0.35 - 0.2) * 2 = 0.3, which is written back as 0.2 + 0.5 * 0.3
        // = 0.35.
        slider->SetValue(Clamp01((StoredSensitivity() - SensitivityFloor) * 2));
        Keep(slider->OnValueChanged.Subscribe(*this, &SettingMenu::WriteSensitivity));
    }
}

void SettingMenu::WriteSensitivity(float sliderValue) {
    Preferences& preferences = Preferences::Get();
    preferences.SetFloat(SensitivityPrefKey, SensitivityFloor + SensitivitySpan * std::clamp(sliderValue, 0.0F, 1.0F));
    preferences.Save();
}

void SettingMenu::ToggleSound() {
    AudioManager* audio = AudioManager::Instance();
    if (!audio)
        return;
    audio->ToggleMute();
    UpdateSoundVisuals(!audio->IsMuted(), false);
}

void SettingMenu::OnMainMenuButtonClicked() {
    Scene::Get().Load(0);
}

void SettingMenu::OnCloseButtonClicked() {
    if (const float sensitivity = StoredSensitivity();
        std::abs(sensitivity - _initialSensitivity) > SensitivityReportThreshold) {
        Vantro::Analytics::GameAnalyticsEvents::SendSettingsChanged("sensitivity", sensitivity);
        // The reported value becomes the new baseline, so closing again without a change reports
        // nothing.
        _initialSensitivity = sensitivity;
    }
    if (const bool muted = IsMutedNow(); muted != _initialMute) {
        Vantro::Analytics::GameAnalyticsEvents::SendSettingsChanged("mute", muted ? 1 : 0);
        _initialMute = muted;
    }
    if (UIManager* manager = UIManager::Instance())
        manager->CloseCurrentWindow();
}

void SettingMenu::UpdateSoundVisuals(bool isOn, bool instant) {
    if (Image* background = soundBgImage)
        background->sprite = isOn ? soundBgOn : soundBgOff;
    if (Image* knob = soundCircleImage)
        knob->sprite = isOn ? soundCircleOn : soundCircleOff;
    RectTransform* knob = soundCircleRect;
    if (!knob)
        return;
    const float target = isOn ? circlePositionOn : circlePositionOff;
    if (instant) {
        knob->SetLocalPosition({target, knob->LocalPosition().y});
        return;
    }
    // A new toggle mid-slide starts from wherever the knob has got to.
    _circleTween.Cancel();
    // The slide outlives this call, so it holds a handle and checks it at each step in case the
    // knob is gone by then. Only x is animated; y is read afresh.
    Handle<RectTransform> moved = knob;
    _circleTween = Play(Tween{}.Animate(knob->LocalPosition().x, target, KnobSeconds, Ease::Linear, [moved](float x) {
        if (moved)
            moved->SetLocalPosition({x, moved->LocalPosition().y});
    }));
}

} // namespace UI
