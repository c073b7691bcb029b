#pragma once

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/Prelude.h"

#include <string>

/// The popup that asks the player's age group, with a button for each.
class AgeGatePopup final : public Component {
public:
    /// Where the answer is kept.
    static constexpr const char* Key = "age_group";

    /// Raised with the chosen value on every choice.
    static inline Event<const std::string&> OnAgeChosen;

    Handle<Button> under13;
    Handle<Button> between13and15;
    Handle<Button> over16;
    Handle<Button> over18;

    /// Whether an age group is stored.
    static bool HasSelection();
    /// Stores `value` and closes the popup.
    void Select(const std::string& value);

private:
    void OnCreate() override;
};

/// Asks the age question when the scene wants it and no answer is stored yet.
class AgeGateService final : public Component {
public:
    /// Whether to ask at all; set in the scene.
    bool requireAgeGate = false;
    /// The popup to make.
    ObjectTemplate popupTemplate;

private:
    void OnStart() override;
};
