/*
 * Copies localised texts into an array indexed by Entry, from which the getters read without
 * another lookup. AwakeSingletone asks for each entry once; Deliver stores the text at once or
 * leaves a subscription in _waiting that retries on each OnChanged until the text is found.
 */
#include "game/ui/RuntimeText.h"

#include "engine/ui/Localization.h"

namespace UI {

void RuntimeText::AwakeSingletone() {
    Deliver(AdBreak, localizedAdBreak);
    Deliver(CaughtPopup, localizedCaughtPopup);
    Deliver(HuntersWon, localizedHuntersWon);
    Deliver(HidersWon, localizedHidersWon);
    Deliver(PhaseLobby, localizedPhaseLobby);
    Deliver(PhaseRolesAssigned, localizedPhaseRolesAssigned);
    Deliver(PhaseHiding, localizedPhaseHiding);
    Deliver(PhaseSeeking, localizedPhaseSeeking);
    Deliver(PhaseGameOver, localizedPhaseGameOver);
}

void RuntimeText::Deliver(Entry entry, std::string key) {
    Localization& localization = Localization::Get();
    if (std::string text = localization.Find(key); !text.empty()) {
        _texts[entry] = std::move(text);
        return;
    }
    // Taken once: a change of language after the first delivery is not followed.
    _waiting[entry] = localization.OnChanged.Subscribe([this, entry, key = std::move(key)] {
        std::string text = Localization::Get().Find(key);
        // Still not in the tables, so the subscription stays for the next change.
        if (text.empty())
            return;
        _texts[entry] = std::move(text);
        // Comes last because dropping the subscription may destroy this closure along with its
        // captured entry and key.
        _waiting[entry].Reset();
    });
}

const std::string& RuntimeText::GetPhaseText(Vantro::GameState state) const {
    // Static, so the reference returned for a state without a text outlives the call.
    static const std::string none;
    switch (state) {
    case Vantro::GameState::Lobby: return PhaseLobbyText();
    case Vantro::GameState::RolesAssigned: return PhaseRolesAssignedText();
    case Vantro::GameState::Hiding: return PhaseHidingText();
    case Vantro::GameState::Seeking: return PhaseSeekingText();
    case Vantro::GameState::GameOver: return PhaseGameOverText();
    default: return none;
    }
}

std::string TextOr(const std::string& (RuntimeText::*text)() const, std::string_view fallback) {
    if (RuntimeText::InstanceIsNotNull())
        if (const std::string& found = (RuntimeText::Instance()->*text)(); !found.empty())
            return found;
    return std::string(fallback);
}

} // namespace UI
