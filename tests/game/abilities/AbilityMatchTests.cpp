/*
 * Plays real matches on short phases and checks when each ability is granted, refused, shown and
 * ended. A test advances to a phase, sets the charges, then asks for an ability over the event bus
 * or with a key. It judges the result by the remaining charges, the materials on the body, the
 * sound objects in the scene and the events that the fixture recorded. The human has a hider and a
 * hunter avatar, and stepping onto the hunter trigger in the lobby chooses the second.
 * HuntingAmongBots adds hider bots and a longer search, for abilities that need targets.
 */
#include "content/characters/AbilityKit.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "game/abilities/Data.h"
#include "game/abilities/DecoyController.h"
#include "game/abilities/HiderInvisibilityAbility.h"
#include "game/abilities/HunterRevealAbility.h"
#include "game/abilities/HunterRevealSphere.h"
#include "game/abilities/TemporaryRevealEffect.h"
#include "game/ai/BotAIController.h"
#include "game/ai/BotManager.h"
#include "game/match/GameLevelContext.h"
#include "game/match/GameLoopManager.h"
#include "game/match/HunterRoleTrigger.h"
#include "game/match/PlayerRoleManager.h"
#include "game/shell/GameManager.h"
#include "support/game/MatchScene.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace Testing {
namespace {

using testing::Contains;
using Vantro::GameLoopManager;
using Vantro::GameState;
using Vantro::PlayerRole;
using Vantro::PlayerRoleManager;
using Vantro::Abilities::AbilityType;
using Vantro::Abilities::DecoyController;
using Vantro::Abilities::HiderInvisibilityAbility;
using Vantro::Abilities::HunterRevealAbility;
using Vantro::Abilities::TemporaryRevealEffect;
namespace Kit = Content::AbilityKit;

/// A hider bot as the bot manager brings it: a body and a capsule under its brain.
SceneObject& SimpleHiderBot() {
    // Stays inactive when returned, so nothing runs on a half-built bot and whoever asked for it
    // decides when it starts.
    SceneObject& bot = SceneObject::CreateInactive("HiderBot");
    bot.SetLayer(Layer::Bot);
    // The centre is at half the height, which puts the feet at the object's origin.
    bot.Add<CapsuleCollider>(Capsule{.height = 1.8F, .radius = 0.3F, .center = {0, 0.9F, 0}});
    bot.AddChild("Body", {0, 0.9F, 0}).Add<MeshRenderer>(Primitives::Sphere(), MakeMaterial({.shader = Shader::Clay}));
    bot.Add<Vantro::AI::BotAIController>();
    return bot;
}

/// The bare level with a bot manager that fills the lobby with simple hider bots.
Content::LevelLayout LayoutWithBots() {
    Content::LevelLayout layout = BareLayout();
    SceneObject& bots = SceneObject::CreateInactive("BotManager");
    // The template is set while the manager is still inactive, so it is in place when activation
    // starts the manager.
    bots.Add<Vantro::BotManager>().HiderBotTemplate = SimpleHiderBot;
    bots.SetActive(true);
    return layout;
}

// True when each material slot under the body holds this very material, not one that merely looks
// like it. A body without renderers must be refused explicitly, because all_of is true on an empty
// range. Inactive children count too, so a hidden part still in its old paint makes this false.
bool Wears(const SceneObject& body, const MaterialPtr& material) {
    const std::vector<Renderer*> renderers = body.GetAllInChildren<Renderer>(Inactive::Include);
    return !renderers.empty() && std::ranges::all_of(renderers, [&](const Renderer* renderer) {
        return std::ranges::all_of(renderer->materials, [&](const MaterialPtr& slot) { return slot == material; });
    });
}

/// The sounds of that object name that are playing now.
std::vector<const AudioSource*> Sounds(std::string_view name) {
    // Matches on the name alone, with one entry per source. The pointers are good only while those
    // objects live, so read them before the next step.
    std::vector<const AudioSource*> named;
    for (const AudioSource* source : Scene::Get().FindAll<AudioSource>())
        if (source->Object().Name() == name)
            named.push_back(source);
    return named;
}

int SoundsNamed(std::string_view name) {
    // The cast to a signed int lets callers subtract two counts and get a negative result when
    // sounds have ended.
    return int(Sounds(name).size());
}

/// A level match with the human's two avatars and their abilities, on short phases.
class AbilityMatch : public testing::Test {
protected:
    // The app is declared before the match, so it is already running when the scene is loaded into
    // it.
    explicit AbilityMatch(LayoutBuilder layout = BareLayout, Vantro::GameSettings settings = QuickSettings())
        : match(LoadMatchScene(app, std::move(settings), std::move(layout))) {
        cooldowns = Bus()->OnAbilityCooldownUpdated.Subscribe([this](AbilityType type, float remaining, float total) {
            reported.push_back({type, remaining, total});
        });
        invisibility = Bus()->OnHiderInvisibilityChanged.Subscribe(
            [this](SceneObject&, bool isInvisible) { invisibilityChanges.push_back(isInvisible); });
    }

    GameState State() const { return GameLoopManager::Instance()->CurrentState(); }

    // Lets the game loop run by itself until it reaches the phase, so the phases on the way are
    // really played. A failed ASSERT leaves only this helper, and the calling test goes on.
    void AdvanceTo(GameState state) {
        ASSERT_TRUE(app.AdvanceUntil([&] { return State() == state; }, 20)) << "never reached " << ToString(state);
    }

    // Listeners run inside Raise, so a test can look at the outcome on the next line without
    // stepping a frame.
    static void Request(AbilityType type) { Bus()->OnAbilityRequested.Raise(type); }
    static void GiveCharges(AbilityType type, int count) {
        // Adds the difference, so the count ends at exactly this number whatever was granted
        // earlier: with 3 held and 1 wanted, it adds -2.
        Data::AddAbilityUses(type, count - Data::GetAbilityUses(type));
    }

    PlayerRoleManager& Roles() const { return *PlayerRoleManager::Instance(); }
    // Both avatars can be reached whichever role the human has; currentRole tells which one is
    // played.
    SceneObject& Hider() const { return *Roles().hiderPlayer; }
    SceneObject& Hunter() const { return *Roles().hunterPlayer; }

    struct Report {
        AbilityType type;
        float remaining;
        float total;
    };

    GameTestApp app;
    std::shared_ptr<Content::LevelMatch> match;
    std::vector<Report> reported;
    std::vector<bool> invisibilityChanges;
    // Declared after the lists that their callbacks write to, so the subscriptions are destroyed
    // first and no event can reach a dead list.
    Subscription cooldowns;
    Subscription invisibility;
};

TEST_F(AbilityMatch, TheDecoyIsRefusedInTheLobbyThenSpendsOneChargeAndRunsInTheHidersOwnPaint) {
    AdvanceTo(GameState::Lobby);
    GiveCharges(AbilityType::Decoy, 1);
    Request(AbilityType::Decoy);
    app.Step();
    EXPECT_TRUE(DecoyController::ActiveDecoys.empty());
    EXPECT_EQ(Data::GetAbilityUses(AbilityType::Decoy), 1) << "a refused gate spends nothing";

    AdvanceTo(GameState::Hiding);
    // The charge kept from the refused request pays for this one.
    Request(AbilityType::Decoy);
    ASSERT_EQ(DecoyController::ActiveDecoys.size(), 1U);
    EXPECT_EQ(Data::GetAbilityUses(AbilityType::Decoy), 0);
    EXPECT_THAT(app.DesignEvents(), Contains("Ability:Used:Decoy"));
    const SceneObject& decoy = DecoyController::ActiveDecoys.front()->Object();
    EXPECT_EQ(decoy.FindDescendant("Body")->Get<Renderer>()->materials,
              Hider().FindDescendant("Body")->Get<Renderer>()->materials)
        << "the very materials, so later painting shows on the decoy too";
    EXPECT_EQ(SoundsNamed("DecoyAudioTemp"), 1);

    // Slightly longer than the cooldown of 5, so its last report has been made.
    app.Advance(5.2F);
    ASSERT_FALSE(reported.empty());
    EXPECT_EQ(reported.back().type, AbilityType::Decoy);
    EXPECT_EQ(reported.back().remaining, 0) << "the frame that reaches 0 reports it";
    EXPECT_EQ(reported.back().total, 5);
    // Taken after the final report, so one more report from the next three frames would change the
    // size.
    const std::size_t reports = reported.size();
    app.Step(3);
    EXPECT_EQ(reported.size(), reports) << "nothing is reported once the cooldown is over";
}

TEST_F(AbilityMatch, InvisibilityHidesTheBodyForItsDurationAndGivesThePaintBack) {
    AdvanceTo(GameState::Hiding);
    GiveCharges(AbilityType::Invisibility, 1);
    // A copy of the list, since a reference would follow the swap to the invisible material and
    // the comparison would prove nothing.
    const std::vector<MaterialPtr> painted = Hider().FindDescendant("Body")->Get<Renderer>()->materials;
    // What a listener finds when told: the ability still running both times, and the paint back by the end.
    std::vector<bool> activeWhenTold;
    std::vector<bool> paintedWhenTold;
    const Subscription told = Bus()->OnHiderInvisibilityChanged.Subscribe([&](SceneObject& hider, bool) {
        activeWhenTold.push_back(hider.Get<HiderInvisibilityAbility>()->IsActive());
        paintedWhenTold.push_back(hider.FindDescendant("Body")->Get<Renderer>()->materials == painted);
    });
    // Goes through the key here, while the next test raises the request on the bus, so both ways
    // in are covered.
    app.PressKey(Key::I);
    const HiderInvisibilityAbility& ability = *Hider().Get<HiderInvisibilityAbility>();
    EXPECT_TRUE(ability.IsActive());
    EXPECT_TRUE(Wears(Hider(), Kit::InvisibleMaterial()));
    EXPECT_THAT(invisibilityChanges, testing::ElementsAre(true));
    EXPECT_EQ(SoundsNamed("InvisibilityAudioTemp"), 1);

    app.Advance(3.1F);
    EXPECT_FALSE(ability.IsActive());
    EXPECT_EQ(Hider().FindDescendant("Body")->Get<Renderer>()->materials, painted);
    EXPECT_THAT(invisibilityChanges, testing::ElementsAre(true, false));
    // Fixes the order inside the ability. At the start it is active and the material is swapped
    // before listeners are told. At the end the paint is put back first, then listeners are told,
    // and only then does IsActive turn false.
    EXPECT_THAT(activeWhenTold, testing::ElementsAre(true, true));
    EXPECT_THAT(paintedWhenTold, testing::ElementsAre(false, true));
    const std::vector<const AudioSource*> sounds = Sounds("InvisibilityAudioTemp");
    ASSERT_EQ(sounds.size(), 1U) << "the first sound is over, and the lower one plays";
    EXPECT_EQ(sounds[0]->pitch, HiderInvisibilityAbility::EndPitch);
    // 3.1 s have passed since the key press, so more than 6 s left means a cooldown of over 9 s in
    // all.
    EXPECT_GT(ability.RemainingCooldown(), 6) << "the cooldown runs from the activation, not the end";
}

TEST_F(AbilityMatch, AHiderSwitchedOffWhileInvisibleComesBackVisibleAndIsNoLongerIgnored) {
    AdvanceTo(GameState::Hiding);
    GiveCharges(AbilityType::Invisibility, 1);
    const std::vector<MaterialPtr> painted = Hider().FindDescendant("Body")->Get<Renderer>()->materials;
    Request(AbilityType::Invisibility);
    app.Step();
    // Switching the object off must end the ability within this call, as no frame is stepped
    // before the checks.
    Hider().SetActive(false);
    EXPECT_FALSE(Hider().Get<HiderInvisibilityAbility>()->IsActive());
    EXPECT_EQ(Hider().FindDescendant("Body")->Get<Renderer>()->materials, painted);
    // The end is announced as well as the start; a listener that heard only the start would go on
    // treating the hider as invisible.
    EXPECT_THAT(invisibilityChanges, testing::ElementsAre(true, false));
}

TEST_F(AbilityMatch, TheSphereGrowsForASecondAndRevealsTheHumanHiderOnceForThreeSeconds) {
    AdvanceTo(GameState::Hiding);
    const std::vector<MaterialPtr> painted = Hider().FindDescendant("Body")->Get<Renderer>()->materials;
    const auto send = [&] {
        SceneObject& sphere = Instantiate(Kit::RevealSphereTemplate(), {Hider().Position() + Vec3{3, 0, 0}, {}});
        // The sphere grows to a reach of 10 within 1 s, and what it touches wears the reveal
        // material for 3 s.
        sphere.Get<Vantro::Abilities::HunterRevealSphere>()->Initialize(10, 1, Kit::RevealMaterial(), 3);
        // A handle turns false once its object is destroyed, which lets the test ask about a
        // sphere that is gone. A plain reference would dangle.
        return Handle<SceneObject>{sphere};
    };
    const Handle<SceneObject> first = send();
    app.Advance(0.5F);
    // A scale of 10 halfway fits steady growth to 20, the diameter for a reach of 10. The hider
    // stands 3 away and has been touched by now.
    EXPECT_NEAR(first->LocalScale().x, 10, 0.2F);
    EXPECT_TRUE(Wears(Hider(), Kit::RevealMaterial()));
    app.Advance(0.55F);
    EXPECT_FALSE(first) << "gone once fully grown";

    // A second touch 1.5 s into the reveal neither restarts nor lengthens it.
    app.Advance(0.45F);
    send();
    // This is 3.3 s after the first sphere was sent. Its reveal is over, while one restarted by
    // the second sphere, sent at 1.5 s, would last until at least 4.5 s.
    app.Advance(1.8F);
    EXPECT_FALSE(Hider().Get<TemporaryRevealEffect>());
    EXPECT_EQ(Hider().FindDescendant("Body")->Get<Renderer>()->materials, painted);
}

TEST_F(AbilityMatch, TheHuntersAbilitiesSpendNothingBeforeTheSearchOrWithNoHiderBotToReveal) {
    AdvanceTo(GameState::Lobby);
    // Standing on the trigger during the lobby is what makes the human the hunter when hiding
    // begins.
    Hider().SetPosition(Vantro::GameLevelContext::Instance()->HunterTrigger->Object().Position());
    AdvanceTo(GameState::Hiding);
    ASSERT_EQ(Roles().currentRole, PlayerRole::Hunter);
    GiveCharges(AbilityType::Reveal, 1);
    GiveCharges(AbilityType::Sphere, 1);
    // The role is right but the phase is not, so both requests must be refused with charges,
    // cooldown and scene untouched.
    Request(AbilityType::Reveal);
    Request(AbilityType::Sphere);
    app.Step();
    EXPECT_EQ(Data::GetAbilityUses(AbilityType::Reveal), 1);
    EXPECT_EQ(Data::GetAbilityUses(AbilityType::Sphere), 1);
    EXPECT_FALSE(Scene::Get().Find<Vantro::Abilities::HunterRevealSphere>());

    // The phase now allows both abilities, but the bare level has no bots. The reveal picks a
    // target and is refused without one, before anything is spent.
    AdvanceTo(GameState::Seeking);
    Request(AbilityType::Reveal);
    app.Step();
    EXPECT_EQ(Data::GetAbilityUses(AbilityType::Reveal), 1) << "no hider bot to reveal";
    EXPECT_EQ(Vantro::Abilities::Ability::RemainingCooldown(AbilityType::Reveal), 0);
    Request(AbilityType::Sphere);
    EXPECT_EQ(Data::GetAbilityUses(AbilityType::Sphere), 0) << "the sphere needs no target";
    EXPECT_TRUE(Scene::Get().Find<Vantro::Abilities::HunterRevealSphere>());
}

/// The human hunts, among hider bots.
class HuntingAmongBots : public AbilityMatch {
protected:
    // LongSearch has to be static, because it runs before the base class is constructed.
    HuntingAmongBots() : AbilityMatch(LayoutWithBots, LongSearch()) {}

    /// Long enough for a whole reveal.
    static Vantro::GameSettings LongSearch() {
        Vantro::GameSettings settings = QuickSettings();
        // The reveal test below steps for 10.5 s, which must fit inside the search.
        settings.SearchTimeWhenPlayerIsHunter = 30;
        // The bot manager fills the other places only up to the match's players.
        settings.TotalPlayers = 5;
        return settings;
    }

    void StartSeeking() {
        AdvanceTo(GameState::Lobby);
        // This has to happen between the lobby and the next phase, as the role is settled when the
        // lobby ends.
        Hider().SetPosition(Vantro::GameLevelContext::Instance()->HunterTrigger->Object().Position());
        AdvanceTo(GameState::Seeking);
        ASSERT_EQ(Roles().currentRole, PlayerRole::Hunter);
    }

    std::vector<SceneObject*> RevealedBots() const {
        std::vector<SceneObject*> revealed;
        // A handle in the list may outlive its bot, so it is tested before the bot is used.
        for (const Handle<SceneObject>& bot : Vantro::BotManager::Instance()->ActiveBots())
            if (bot && Wears(*bot, Kit::RevealMaterial()))
                revealed.push_back(bot.Get());
        return revealed;
    }
};

TEST_F(HuntingAmongBots, TheRevealShowsOneHiderBotForTenSecondsAndPingsTenTimes) {
    StartSeeking();
    ASSERT_GE(Vantro::BotManager::Instance()->ActiveBots().size(), 3U);
    GiveCharges(AbilityType::Reveal, 1);
    int pings = 0;
    Request(AbilityType::Reveal);
    EXPECT_EQ(Data::GetAbilityUses(AbilityType::Reveal), 0);
    ASSERT_EQ(RevealedBots().size(), 1U);
    // Runs half a second past the reveal's ten. With a frame time of 1/60, for example, that is
    // 630 frames.
    for (int frame = 0; float(frame) < 10.5F / app.frameTime; ++frame) {
        // A new ping shows as a rise in the count across one step. A sound that ends lowers the
        // count, and the clamp to 0 keeps that from cancelling an earlier ping.
        const int before = SoundsNamed("HunterRevealAudioTemp");
        app.Step();
        pings += std::max(0, SoundsNamed("HunterRevealAudioTemp") - before);
    }
    // The first ping played inside the request, before the loop began counting, so the loop itself
    // finds nine.
    EXPECT_EQ(pings + 1, 10) << "the start and then every second but the last";
    EXPECT_TRUE(RevealedBots().empty());
    EXPECT_FALSE(Hunter().Get<HunterRevealAbility>()->IsActive());
}

TEST_F(HuntingAmongBots, TheSphereRevealsTheHiderBotsItTouchesButNotACaughtOne) {
    StartSeeking();
    const std::vector<Handle<SceneObject>>& bots = Vantro::BotManager::Instance()->ActiveBots();
    ASSERT_GE(bots.size(), 3U);
    Vantro::AI::BotAIController& caught = *bots[0]->Get<Vantro::AI::BotAIController>();
    // Set directly instead of playing out a catch, so the bot stays where it is and differs from
    // the others in this flag alone.
    caught.IsCaught = true;
    // Everything within the sphere's reach: the lobby's bots stand 2 m apart.
    Hunter().SetPosition(bots[1]->Position());
    GiveCharges(AbilityType::Sphere, 1);
    app.PressKey(Key::F);
    EXPECT_EQ(SoundsNamed("HunterSphereAudioTemp"), 1);
    app.Advance(1);
    // This bot was within reach too, so it is the flag that spared it and not the distance.
    EXPECT_FALSE(caught.Object().Get<TemporaryRevealEffect>());
    // The hunter stands on this bot, so the sphere touches it from the start, and its reveal is
    // still running after one second.
    EXPECT_TRUE(bots[1]->Get<TemporaryRevealEffect>());
}

} // namespace
} // namespace Testing
