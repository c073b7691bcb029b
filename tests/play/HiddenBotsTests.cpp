/*
 * Plays the shipped level once per seed, with the human moved onto the hunter trigger so that the
 * bots do the hiding. The test waits through the lobby into the hiding phase, lets the bots'
 * painting tasks drain, then inspects each hider bot's state, place, paint and distance from the
 * others. The helpers give it the match state and a measure of how much of a body is painted.
 */
#include "content/SceneList.h"
#include "content/levels/Playroom.h"
#include "engine/navigation/NavMesh.h"
#include "engine/scene/Scene.h"
#include "game/ai/BotAIController.h"
#include "game/ai/BotCamouflageHelper.h"
#include "game/ai/BotManager.h"
#include "game/ai/states/BotHideState.h"
#include "game/hider/HiderTexturePainter.h"
#include "game/match/GameLevelContext.h"
#include "game/match/GameLoopManager.h"
#include "game/match/HunterRoleTrigger.h"
#include "game/match/PlayerRoleManager.h"
#include "support/game/GameTestApp.h"

#include <gmock/gmock.h>

namespace Testing {
namespace {

using Vantro::GameLoopManager;
using Vantro::GameState;
using Vantro::PlayerRole;

bool IsIn(GameState state) {
    // With no loop, as while a scene is still loading, the answer is false, so a wait polling this
    // simply goes on.
    const GameLoopManager* loop = GameLoopManager::Instance();
    return loop && loop->CurrentState() == state;
}

/// The share of a painted body's pixels that are far from the clay white it starts in.
float PaintedShare(const Vantro::HiderTexturePainter& painter) {
    const Bitmap& pixels = painter.PaintableTexture(0)->Pixels();
    int painted = 0;
    // The 0.2 margin keeps near-white pixels from counting. With 90 of 100 pixels beyond it the
    // share is 0.9, which the test's strict comparison still rejects.
    for (const Color32 pixel : pixels.pixels)
        painted += RgbDistance(Color::FromBytes(pixel), Colors::White) > 0.2F ? 1 : 0;
    return float(painted) / float(pixels.pixels.size());
}

TEST(HiddenBots, InTheShippedLevelEachHidesApartInTheGameZoneOnTheFloorAndPaintedBeforeTheSearch) {
    const Bounds zone{{-15, 0, -10}, {15, 9, 18}};
    for (const std::uint64_t seed : {1U, 2U, 3U}) {
        GameTestApp app{{.display = Display::Offscreen, .seed = seed}};
        Scene::Get().SetSceneList(Content::GameScenes());
        Scene::Get().Load(1);
        ASSERT_TRUE(app.AdvanceUntil([] { return IsIn(GameState::Lobby); }, 2));
        // The human hunts, so that the hider bots stay in sight.
        Vantro::PlayerRoleManager& roles = *Vantro::PlayerRoleManager::Instance();
        roles.hiderPlayer->SetPosition(Vantro::GameLevelContext::Instance()->HunterTrigger->Object().Position());
        ASSERT_TRUE(app.AdvanceUntil([] { return IsIn(GameState::Hiding); }, 20));
        EXPECT_TRUE(app.AdvanceUntil([] { return Vantro::AI::BotCamouflageHelper::ActivePaintingTasks() == 0; }, 3))
            << "seed " << seed;
        app.Advance(1);
        ASSERT_EQ(roles.currentRole, PlayerRole::Hunter);

        std::vector<Vec3> places;
        for (const SceneObject* bot : Vantro::BotManager::Instance()->ActiveBots()) {
            const auto* brain = bot ? bot->Get<Vantro::AI::BotAIController>() : nullptr;
            if (!brain || brain->InitialRole != PlayerRole::Hider)
                continue;
            const Vec3 at = bot->Position();
            const std::string which = fmt::format("seed {}, {} at {}, {}", seed, bot->Name(), at.x, at.z);
            EXPECT_NE(dynamic_cast<Vantro::AI::States::BotHideState*>(brain->CurrentState()), nullptr) << which;
            // Tested half a metre up because the zone starts at y 0: feet at -0.02 are tested at
            // 0.48 and still count as inside.
            EXPECT_TRUE(zone.Contains(at + Vec3{0, 0.5F, 0})) << which;
            EXPECT_TRUE(NavMesh::SamplePosition(at, 1).has_value()) << which;
            EXPECT_GT(PaintedShare(*brain->TexturePainter), 0.9F) << which;
            // Only earlier bots are in the list, so each pair is compared once: four bots make six
            // comparisons.
            for (const Vec3& other : places)
                EXPECT_GT(glm::distance(at, other), 1) << which << " shares its spot";
            places.push_back(at);
        }
        // Bots skipped above for want of a brain or the hider role show up here as a short count.
        EXPECT_EQ(places.size(), 4U) << "seed " << seed << ": the human hunts, and four bots hide";
    }
}

} // namespace
} // namespace Testing
