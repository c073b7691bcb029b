/*
 * Picks one uncaught hider bot at random, covers its body with the reveal material for `Duration`
 * seconds and pings its position meanwhile. The routine owns the whole effect: its locals take off
 * the material, stop the pings and clear the active flag however it ends. The pings run on a
 * repeating task of their own, which counts itself down.
 */
#include "game/abilities/HunterRevealAbility.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/abilities/Data.h"
#include "game/abilities/HunterSounds.h"
#include "game/abilities/MaterialOverride.h"
#include "game/abilities/OnExit.h"
#include "game/ai/BotAIController.h"
#include "game/ai/BotManager.h"

#include <memory>

namespace Vantro::Abilities {

void HunterRevealAbility::TryActivate() {
    if (_isActive || !PhaseAllows() || _cooldownTimer > 0)
        return;
    if (!RevealMaterial) {
        Log::Warning("RevealMaterial is not assigned in HunterRevealAbility!");
        return;
    }
    const std::vector<Handle<SceneObject>> candidates = Candidates();
    // The empty list is tested first, so that a press with nobody to reveal spends no use and the
    // random pick has at least one entry.
    if (candidates.empty() || !Data::ConsumeAbilityUse(AbilityType::Reveal))
        return;
    StartRoutine(Reveal(candidates[Random().Index(candidates.size())]));
}

std::vector<Handle<SceneObject>> HunterRevealAbility::Candidates() {
    std::vector<Handle<SceneObject>> candidates;
    const BotManager* bots = BotManager::Instance();
    if (!bots)
        return candidates;
    for (const Handle<SceneObject>& bot : bots->ActiveBots())
        if (const SceneObject* object = bot)
            if (const AI::BotAIController* brain = object->Get<AI::BotAIController>();
                brain && brain->IsUncaughtHider())
                candidates.push_back(bot);
    return candidates;
}

Routine HunterRevealAbility::Reveal(Handle<SceneObject> target) {
    _isActive = true;
    StartCooldown();
    const auto finish = [this] {
        CancelPings();
        _isActive = false;
    };
    const OnExit ending{finish};
    Ping(target ? target->Position() : Vec3{});
    StartPings(target);
    // Declared after `ending` and so destroyed before it: the body has its own materials back by
    // the time IsActive turns false. It stays unheld when the target is gone.
    MaterialOverride shown;
    if (SceneObject* body = target)
        shown = MaterialOverride{*body, RevealMaterial};
    co_await Seconds{Duration};
}

void HunterRevealAbility::StartPings(Handle<SceneObject> target) {
    CancelPings();
    // The first ping is the activation's own sound, so a reveal of 10 s pings ten times in all.
    const int ticks = std::max(0, int(Duration) - 1);
    if (ticks == 0)
        return;
    struct Pinging {
        Handle<SceneObject> target;
        Vec3 lastPosition;
        int left = 0;
    };
    auto state = std::make_shared<Pinging>(Pinging{target, target ? target->Position() : Vec3{}, ticks});
    _soundDisposables.push_back(Every(PingInterval, [this, state] {
        // A target that is gone keeps pinging where it was last.
        if (const SceneObject* object = state->target)
            state->lastPosition = object->Position();
        Ping(state->lastPosition);
        // With a Duration of 10, `left` starts at 9, so the ninth tick cancels the task from
        // within its own callback.
        if (--state->left == 0)
            CancelPings();
    }));
}

void HunterRevealAbility::CancelPings() {
    // The list is emptied before the handles are cancelled, so the calls from the last tick, the
    // routine's end and OnDisable may overlap.
    for (const TaskHandle& ping : std::exchange(_soundDisposables, {}))
        ping.Cancel();
}

void HunterRevealAbility::OnDisable() {
    CancelPings();
}

void HunterRevealAbility::Ping(Vec3 position) const {
    Audio::PlayTemporarySound("HunterRevealAudioTemp", position, ActivationSound, HunterAbilitySound);
}

} // namespace Vantro::Abilities
