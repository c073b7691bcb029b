#pragma once

#include "game/ai/BotAIController.h"
#include "game/ai/BotManager.h"
#include "support/game/CharacterWorld.h"
#include "support/game/MatchStage.h"

namespace Testing {

/// A floor with a baked navigation mesh, the bus, a level context and a bot manager with the real bot templates, but
/// no match loop: each test moves the phases itself by raising them on the bus.
class BotWorld : public MatchStage {
public:
    /// `hiderPlaces` are the lobby's spawn points; one hider bot joins at each when the lobby is raised.
    explicit BotWorld(const std::vector<Placement>& hiderPlaces, Vantro::GameSettings settings = {});

    Vantro::GameLevelContext& Level() const { return *_level; }
    Vantro::BotManager& Bots() const { return *_bots; }

    /// Bakes the navigation mesh again, after the test has added scenery.
    void Rebake();
    /// Raises the phase on the bus, as the match loop would.
    void Raise(Vantro::GameState phase) const { Bus().OnGameStateChanged.Raise(phase); }
    /// The listed bot that stands nearest to `position`.
    SceneObject& BotNear(Vec3 position) const;
    /// Replaces the hider bot nearest to `position` by a hunter bot standing there, facing along `facing`.
    SceneObject& MakeHunter(Vec3 position, Vec3 facing) const;

    static Vantro::AI::BotAIController& Brain(const SceneObject& bot) {
        return *bot.Get<Vantro::AI::BotAIController>();
    }

private:
    Handle<Vantro::GameLevelContext> _level;
    Handle<Vantro::BotManager> _bots;
    Handle<SceneObject> _navigation;
};

/// A hider bot that stands still and hidden, as a hiding bot does, with camouflage `index`; without a state of its own.
void HoldStill(SceneObject& bot, float index);

} // namespace Testing
