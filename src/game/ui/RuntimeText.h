#pragma once

#include "game/match/GameState.h"
#include "game/shell/Singleton.h"

#include <array>
#include <string>

namespace UI {

/// The localised texts that the game composes at run time. Each is taken from the text tables once, as soon as they
/// hold it, and reads empty until then; its users fall back to an English literal meanwhile.
class RuntimeText final : public Singleton<RuntimeText> {
public:
    /// Keys of the texts in the tables, set in the scene.
    std::string localizedAdBreak = "ad_break";
    /// Format: Player {0} was found!
    std::string localizedCaughtPopup = "caught_popup";
    std::string localizedHuntersWon = "hunters_won";
    std::string localizedHidersWon = "hiders_won";
    std::string localizedPhaseLobby = "phase_lobby";
    std::string localizedPhaseRolesAssigned = "phase_roles_assigned";
    std::string localizedPhaseHiding = "phase_hiding";
    std::string localizedPhaseSeeking = "phase_seeking";
    std::string localizedPhaseGameOver = "phase_game_over";

    /// Prefix of the countdown before an advertisement.
    const std::string& AdBreakText() const { return _texts[AdBreak]; }
    /// Format with {0} for the caught player's name.
    const std::string& CaughtPopupText() const { return _texts[CaughtPopup]; }
    const std::string& HuntersWonText() const { return _texts[HuntersWon]; }
    const std::string& HidersWonText() const { return _texts[HidersWon]; }
    const std::string& PhaseLobbyText() const { return _texts[PhaseLobby]; }
    const std::string& PhaseRolesAssignedText() const { return _texts[PhaseRolesAssigned]; }
    const std::string& PhaseHidingText() const { return _texts[PhaseHiding]; }
    const std::string& PhaseSeekingText() const { return _texts[PhaseSeeking]; }
    const std::string& PhaseGameOverText() const { return _texts[PhaseGameOver]; }

    /// The name of a phase from Lobby to GameOver; empty for any other.
    const std::string& GetPhaseText(Vantro::GameState state) const;

protected:
    void AwakeSingletone() override;

private:
    enum Entry {
        AdBreak,
        CaughtPopup,
        HuntersWon,
        HidersWon,
        PhaseLobby,
        PhaseRolesAssigned,
        PhaseHiding,
        PhaseSeeking,
        PhaseGameOver,
        EntryCount,
    };

    /// Stores the text of `key` now if the tables hold it, or when a table that holds it arrives.
    void Deliver(Entry entry, std::string key);

    std::array<std::string, EntryCount> _texts;
    std::array<Subscription, EntryCount> _waiting;
};

/// The text of a RuntimeText entry, or `fallback` while there is no RuntimeText or the entry is empty.
std::string TextOr(const std::string& (RuntimeText::*text)() const, std::string_view fallback);

} // namespace UI
