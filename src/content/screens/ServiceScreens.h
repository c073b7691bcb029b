#pragma once

#include "game/Prelude.h"

class AdManager;
class InternetConnectionValidator;

namespace Content {

/// The overlay that counts down to an interstitial; inactive until the ad manager shows it. Built under `parent`, so it
/// lives as long as the manager.
void BuildAdBreakPanel(SceneObject& parent, AdManager& manager);

/// The scene's connectivity check with its offline panel, whose Retry checks again at once.
InternetConnectionValidator& BuildConnectivityCheck();

/// The popup that asks the player's age group.
SceneObject& BuildAgeGatePopup();

/// The scene's age question, asked at start when `require` is set and no answer is stored.
void BuildAgeGate(bool require);

} // namespace Content
