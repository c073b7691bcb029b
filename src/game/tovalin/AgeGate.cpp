/*
 * Asks for an age group once: the service creates the popup at start when the scene requires it
 * and no answer is stored. The popup ties each button to a fixed value, and a choice is stored,
 * announced and followed by the popup's removal.
 */
#include "game/tovalin/AgeGate.h"

#include "engine/core/Log.h"
#include "engine/core/Preferences.h"

#include <array>
#include <utility>

bool AgeGatePopup::HasSelection() {
    return Preferences::Get().HasKey(Key);
}

void AgeGatePopup::OnCreate() {
    const std::array<std::pair<Button*, const char*>, 4> choices{{{under13.Get(), "age_under13"},
                                                                  {between13and15.Get(), "age_13_15"},
                                                                  {over16.Get(), "age_16_17"},
                                                                  {over18.Get(), "age_18"}}};
    // Buttons left unset are skipped. Each handler owns its copy of the value, so it needs nothing
    // from this local table later.
    for (const auto& [button, value] : choices)
        if (button)
            Keep(button->OnClick.Subscribe([this, value = std::string(value)] { Select(value); }));
}

void AgeGatePopup::Select(const std::string& value) {
    // Saved with the next save of the preferences, as a lost answer is only asked again.
    Preferences::Get().SetString(Key, value);
    OnAgeChosen.Raise(value);
    Object().Destroy();
}

void AgeGateService::OnStart() {
    if (!requireAgeGate || AgeGatePopup::HasSelection())
        return;
    if (!popupTemplate) {
        Log::Warning("popupTemplate is not assigned in AgeGateService!");
        return;
    }
    Instantiate(popupTemplate);
}
