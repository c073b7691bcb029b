/*
 * Provides the part that all abilities share: the list of live ones, the cooldown and the two ways
 * in. A request on the bus and a hot-key press with a charge in hand both end in the subclass's
 * TryActivate. The cooldown is only counted and reported here; nothing in this code refuses an
 * activation because of it.
 */
#include "game/abilities/Ability.h"

#include "game/abilities/Data.h"
#include "game/ads/AdManager.h"
#include "game/match/GameLoopManager.h"
#include "game/shell/GameManager.h"

#include <algorithm>

namespace Vantro::Abilities {
namespace {

/// The live abilities, so that a button can ask for the true cooldown of its type.
std::vector<Handle<Ability>>& LiveAbilities() {
    static std::vector<Handle<Ability>> abilities;
    return abilities;
}

} // namespace

float Ability::RemainingCooldown(AbilityType type) {
    float longest = 0;
    // Several abilities of a type may be alive at once: with 1.5 and 3 seconds left, the answer is
    // 3.
    for (const Handle<Ability>& handle : LiveAbilities())
        if (const Ability* ability = handle; ability && ability->Type() == type)
            longest = std::max(longest, ability->RemainingCooldown());
    return longest;
}

void Ability::OnCreate() {
    // Listed from creation to destruction, so a disabled ability still counts, with its timer
    // standing still.
    std::erase_if(LiveAbilities(), [](const Handle<Ability>& handle) { return !handle; });
    LiveAbilities().emplace_back(this);
}

void Ability::OnDestroy() {
    std::erase_if(LiveAbilities(), [this](const Handle<Ability>& handle) { return !handle || handle.Get() == this; });
}

void Ability::OnEnable() {
    if (EventManager* bus = Bus())
        KeepWhileEnabled(bus->OnAbilityRequested.Subscribe(*this, &Ability::OnRequested));
}

void Ability::OnRequested(AbilityType type) {
    if (type == Type())
        TryActivate();
}

void Ability::OnUpdate() {
    CountDown();
    CheckHotKey();
}

void Ability::CountDown() {
    // Once at 0 the timer reports nothing more until StartCooldown sets it again.
    if (_cooldownTimer <= 0)
        return;
    _cooldownTimer = std::max(0.0F, _cooldownTimer - Time::Delta());
    // The frame that reaches 0 reports it too, which frees the button.
    if (EventManager* bus = Bus())
        bus->OnAbilityCooldownUpdated.Raise(Type(), _cooldownTimer, Cooldown);
}

void Ability::CheckHotKey() {
    if (!Input::Get().WasHotKeyPressed(HotKey()))
        return;
    if (Data::GetAbilityUses(Type()) > 0) {
        TryActivate();
        return;
    }
    if (AdManager* ads = AdManager::Instance())
        ads->ShowRewardedAd(RewardBand::AddCharge + int(Type()));
}

bool IsHiderPhase() {
    const GameLoopManager* loop = GameLoopManager::Instance();
    if (!loop)
        return true;
    const GameState state = loop->CurrentState();
    return state != GameState::Lobby && state != GameState::GameOver;
}

bool IsSeekingPhase() {
    const GameLoopManager* loop = GameLoopManager::Instance();
    return !loop || loop->CurrentState() == GameState::Seeking;
}

} // namespace Vantro::Abilities
