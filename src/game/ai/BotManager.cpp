/*
 * Fills the lobby with hider bots, some at once and some late, and turns them into hunters when
 * they are caught or converted. The list of active bots is the shared record: a bot is listed
 * before it is activated and unlisted before it is destroyed, and catches and conversions ignore a
 * bot that is not listed. Entering the lobby starts the spawning, and entering the seeking phase
 * moves the hunters into the level. Work put off by a delay keeps copies or handles, since the bot
 * may be gone when it runs.
 */
#include "game/ai/BotManager.h"

#include "engine/core/Random.h"
#include "engine/navigation/NavAgent.h"
#include "engine/physics/CharacterController.h"
#include "game/ai/BotAIController.h"
#include "game/ai/BotQueries.h"
#include "game/ai/states/BotLobbyState.h"
#include "game/ai/states/BotSeekState.h"
#include "game/audio/LocalAudioSource.h"
#include "game/match/GameLevelContext.h"
#include "game/match/GameLoopManager.h"
#include "game/shell/GameManager.h"

namespace Vantro {
namespace {

using AI::BotAIController;

/// The pose of a spawn point, or none for a missing one.
std::optional<Placement> PlaceOf(const Handle<SceneObject>& point) {
    if (const SceneObject* object = point)
        return object->GetPlacement();
    return std::nullopt;
}

void PlayDeath(const SceneObject& bot) {
    if (auto* audio = bot.Get<Audio::LocalAudioSource>())
        audio->PlayDeath();
}

void CheckWin() {
    if (GameLoopManager* loop = GameLoopManager::Instance())
        loop->CheckWinCondition();
}

} // namespace

void BotManager::OnStart() {
    if (EventManager* bus = Bus())
        Keep(bus->OnGameStateChanged.Subscribe(*this, &BotManager::HandleGameStateChanged));
}

void BotManager::HandleGameStateChanged(GameState state) {
    if (state == GameState::Lobby)
        StartLobbySpawns();
    else if (state == GameState::Seeking)
        TeleportHunterBotsToLevel();
}

void BotManager::StartLobbySpawns() {
    // Raised before the early returns below, so it goes out even when no bots are to join. Bots
    // raise the same event with true.
    if (EventManager* bus = Bus())
        bus->OnPlayerConnected.Raise(false);
    const GameLevelContext* level = GameLevelContext::Instance();
    if (!level || !level->GameSettings)
        return;
    // One of the places is kept for the player, so a total of 1 spawns no bots.
    const int botCount = level->GameSettings->TotalPlayers - 1;
    if (botCount < 1)
        return;
    _availableHiderSpawns = level->HiderSpawnPoints;

    RandomGenerator& random = Random();
    const int immediate = std::min(botCount, random.Int(MinImmediateJoins, MaxImmediateJoins + 1));
    const float window = std::max(LateJoinShare * float(level->GameSettings->LobbyTime), MinLateJoinWindow);
    // Zero means join now. With five bots and two immediate joins, the first two entries stay zero
    // and the other three get a random delay.
    std::vector<float> delays(std::size_t(botCount), 0.0F);
    for (int i = immediate; i < botCount; ++i)
        delays[std::size_t(i)] = random.Range(FirstLateJoin, window);
    for (const float delay : delays) {
        if (delay <= 0)
            SpawnBotInLobby(false);
        else
            After(delay, [this] { SpawnBotInLobby(true); });
    }
}

// Draws hider points without repeats until they run out, then makes one draw from the full list,
// where bots may share a point. If that yields nothing, the dome point is used, and the default
// placement comes last.
Placement BotManager::NextLobbyPlace() {
    // A point that has gone missing is passed over for the next, so no bot lands at the origin by accident.
    while (!_availableHiderSpawns.empty()) {
        const std::size_t index = Random().Index(_availableHiderSpawns.size());
        const std::optional<Placement> place = PlaceOf(_availableHiderSpawns[index]);
        // Removed before it is checked, so a missing point cannot be drawn again and the loop is
        // sure to end.
        _availableHiderSpawns.erase(_availableHiderSpawns.begin() + std::ptrdiff_t(index));
        if (place)
            return *place;
    }
    const GameLevelContext* level = GameLevelContext::Instance();
    if (!level)
        return {};
    if (!level->HiderSpawnPoints.empty())
        if (const std::optional<Placement> place = PlaceOf(Random().Pick(level->HiderSpawnPoints)))
            return *place;
    if (const std::optional<Placement> dome = PlaceOf(level->DomeSpawnPoint))
        return *dome;
    return {};
}

void BotManager::SpawnBotInLobby(bool isLateJoiner) {
    if (!HiderBotTemplate)
        return;
    SceneObject& bot = HiderBotTemplate();
    bot.SetPlacement(NextLobbyPlace());
    // The role and the late-join mark are set before activation, so whatever runs when the object
    // becomes active already finds them.
    if (auto* controller = bot.Get<BotAIController>()) {
        controller->InitialRole = PlayerRole::Hider;
        controller->IsLateJoiner = isLateJoiner;
    }
    _activeBots.emplace_back(bot);
    bot.SetActive(true);
    if (EventManager* bus = Bus())
        bus->OnPlayerConnected.Raise(true);
}

void BotManager::ConvertBotToHunterInLobby(SceneObject* hiderBot, Vec3 position, Quat rotation) {
    if (!IsListed(hiderBot))
        return;
    // The name is copied while the bot still exists, because the hunter that replaces it is a new
    // object and takes the name over.
    const std::string name = AI::BotNickname(*hiderBot).value_or("");
    PlayDeath(*hiderBot);
    Unlist(*hiderBot);
    hiderBot->Destroy();
    SpawnHunter({position, rotation}, name, false);
}

// Creates, places and lists a hunter, and gives its role before activating it. The starting state
// and the nickname follow activation; `seeking` picks the seek state over the lobby one. Returns
// null when there is no hunter template.
SceneObject* BotManager::SpawnHunter(const Placement& place, const std::string& name, bool seeking) {
    if (!HunterBotTemplate)
        return nullptr;
    SceneObject& bot = HunterBotTemplate();
    bot.SetPlacement(place);
    if (auto* controller = bot.Get<BotAIController>())
        controller->InitialRole = PlayerRole::Hunter;
    _activeBots.emplace_back(bot);
    bot.SetActive(true);
    if (auto* controller = bot.Get<BotAIController>()) {
        Halvorn::HalvornInputs& inputs = controller->Inputs();
        if (seeking)
            controller->ForceChangeState(std::make_unique<AI::States::BotSeekState>(*controller, inputs));
        else
            controller->ForceChangeState(std::make_unique<AI::States::BotLobbyState>(*controller, inputs));
        AI::SetBotNickname(bot, name);
    }
    return &bot;
}

void BotManager::TeleportHunterBotsToLevel() {
    const GameLevelContext* level = GameLevelContext::Instance();
    if (!level || !level->GameSettings)
        return;
    std::vector<BotAIController*> hunters;
    for (SceneObject* bot : _activeBots)
        if (auto* controller = bot ? bot->Get<BotAIController>() : nullptr)
            if (controller->InitialRole == PlayerRole::Hunter)
                hunters.push_back(controller);

    std::vector<Handle<SceneObject>> entries = level->HunterLevelSpawnPoints;
    // Without hunter entry points in the level, the hunters all share the player's spawn point.
    if (entries.empty() && level->PlayerSpawnPoint)
        entries.push_back(level->PlayerSpawnPoint);
    // Hunters take the entry points in turn: with three points, the fourth hunter gets the first
    // point again.
    for (std::size_t i = 0; i < hunters.size(); ++i) {
        const Placement place =
            entries.empty() ? Placement{} : PlaceOf(entries[i % entries.size()]).value_or(Placement{});
        SceneObject& bot = hunters[i]->Object();
        auto* body = bot.Get<CharacterController>();
        // The character controller is off while the object jumps and comes back on only at the new
        // place. The navigation agent is then warped to the same position, so both agree before
        // seeking begins.
        if (body)
            body->SetEnabled(false);
        bot.SetPlacement(place);
        if (body)
            body->SetEnabled(true);
        if (NavAgent* agent = hunters[i]->Agent)
            agent->Warp(place.position);
        hunters[i]->ForceChangeState(std::make_unique<AI::States::BotSeekState>(*hunters[i], hunters[i]->Inputs()));
    }
}

// Announces the catch and marks the bot at once, but replaces it only after a delay. Returns
// false, with no effect, for a null or unlisted bot and for one whose controller says it is not an
// uncaught hider.
bool BotManager::CatchHiderBot(SceneObject* hiderBot) {
    if (!IsListed(hiderBot))
        return false;
    auto* controller = hiderBot->Get<BotAIController>();
    if (controller && !controller->IsUncaughtHider())
        return false;
    const std::string name = AI::BotNickname(*hiderBot).value_or(DefaultBotName);
    if (EventManager* bus = Bus())
        bus->OnPlayerCaught.Raise(name, false);
    PlayDeath(*hiderBot);
    // The bot stays listed during the delay, so the list check alone would not turn away another
    // catch; the controller's state has to change now.
    if (controller)
        controller->MarkCaught();
    // A handle is captured instead of the raw pointer, so a bot destroyed during the delay is
    // skipped.
    After(CaughtRemovalDelay, [this, bot = Handle<SceneObject>{hiderBot}] {
        if (SceneObject* caught = bot)
            ConvertHiderToHunter(*caught);
    });
    // Asked after the bot is marked, without waiting for its removal.
    CheckWin();
    return true;
}

void BotManager::ConvertHiderToHunter(SceneObject& hiderBot) {
    if (!IsListed(&hiderBot))
        return;
    const std::string name = AI::BotNickname(hiderBot).value_or("");
    // Name and placement are copied into the delayed call below, which runs after the bot has been
    // destroyed.
    const Placement caughtAt = hiderBot.GetPlacement();
    Unlist(hiderBot);
    hiderBot.Destroy();
    After(HunterReturnDelay, [this, name, caughtAt] {
        if (!HunterBotTemplate)
            return;
        Placement place = caughtAt;
        // A random hunter point is preferred; the place of the catch serves when there is no
        // level, no point, or the drawn point is missing.
        if (const GameLevelContext* level = GameLevelContext::Instance();
            level && !level->HunterLevelSpawnPoints.empty())
            place = PlaceOf(Random().Pick(level->HunterLevelSpawnPoints)).value_or(caughtAt);
        SpawnHunter(place, name, true);
        // Asked a second time because the bot has now come back as a hunter.
        CheckWin();
    });
}

bool BotManager::IsListed(const SceneObject* bot) const {
    return bot && std::ranges::any_of(_activeBots, [bot](const Handle<SceneObject>& listed) { return listed == bot; });
}

// Takes out the handles that refer to this bot, and does nothing when there are none.
void BotManager::Unlist(const SceneObject& bot) {
    std::erase_if(_activeBots, [&bot](const Handle<SceneObject>& listed) { return listed == &bot; });
}

} // namespace Vantro
