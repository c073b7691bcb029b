/*
 * Assembles a level with bots but no match loop, and gives tests ways to find, convert and freeze
 * those bots. The floor is laid and baked before the level becomes active, and the level is
 * created inactive so that its components are fully configured by then.
 */
#include "support/game/BotWorld.h"

#include "content/characters/BotTemplates.h"
#include "engine/navigation/NavMesh.h"
#include "game/halvorn/ThirdPersonController.h"

namespace Testing {

BotWorld::BotWorld(const std::vector<Placement>& hiderPlaces, Vantro::GameSettings settings) {
    Floor();
    Rebake();

    // Overrides the caller's value: one place for each hider plus one more, so two spawn points
    // give 3.
    settings.TotalPlayers = int(hiderPlaces.size()) + 1;
    SceneObject& level = SceneObject::CreateInactive("Level");
    Vantro::GameLevelContext& context = level.Add<Vantro::GameLevelContext>();
    context.GameSettings = std::make_shared<const Vantro::GameSettings>(std::move(settings));
    for (const Placement& place : hiderPlaces)
        context.HiderSpawnPoints.emplace_back(level.AddChild("HiderSpawn", place.position, place.rotation));
    Vantro::BotManager& bots = level.Add<Vantro::BotManager>();
    bots.HiderBotTemplate = Content::BuildHiderBot;
    bots.HunterBotTemplate = Content::BuildHunterBot;
    level.SetActive(true);
    _level = context;
    _bots = bots;
}

void BotWorld::Rebake() {
    // The old mesh goes at once, so that two never stand side by side; on the first call there is
    // none.
    if (SceneObject* old = _navigation)
        old->DestroyImmediately();
    SceneObject& navigation = SceneObject::CreateInactive("NavMesh");
    navigation.Add<NavMesh>().layers = Layer::Level;
    navigation.SetActive(true);
    _navigation = navigation;
}

SceneObject& BotWorld::BotNear(Vec3 position) const {
    SceneObject* nearest = nullptr;
    for (SceneObject* bot : Bots().ActiveBots())
        if (bot &&
            (!nearest || glm::distance(bot->Position(), position) < glm::distance(nearest->Position(), position)))
            nearest = bot;
    if (!nearest)
        throw std::logic_error("no bot is listed");
    return *nearest;
}

SceneObject& BotWorld::MakeHunter(Vec3 position, Vec3 facing) const {
    Bots().ConvertBotToHunterInLobby(&BotNear(position), position, LookRotation(facing));
    // Relies on the converted bot being the last one listed.
    return *Bots().ActiveBots().back();
}

void HoldStill(SceneObject& bot, float index) {
    Vantro::AI::BotAIController& brain = BotWorld::Brain(bot);
    brain.ForceChangeState(nullptr);
    brain.CamouflageIndex = index;
    brain.Inputs().MoveInput({});
    bot.Get<Halvorn::ThirdPersonController>()->SetEnabled(false);
}

} // namespace Testing
