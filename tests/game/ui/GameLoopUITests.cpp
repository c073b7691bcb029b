/*
 * Raises match events on the stage's event bus and checks what the HUD makes of them: the
 * countdown, the phase name, the pop-ups and the two rows of player icons. Hud builds a fully
 * linked HUD and reads back the rows. Texts come from RuntimeText when one exists and has the
 * entry, and otherwise from raw names or English. The last test looks at RuntimeText alone, which
 * takes its texts from localisation tables as these arrive.
 */
#include "engine/core/Screen.h"
#include "engine/ui/Localization.h"
#include "game/ui/GameLoopUI.h"
#include "game/ui/RuntimeText.h"
#include "support/engine/TestApp.h"
#include "support/game/MatchStage.h"

#include <gmock/gmock.h>

namespace Testing {
namespace {

using Vantro::GameLoopUI;
using Vantro::GameState;

// The name is captured by value, since the template is called long after the argument is gone.
// Every call makes a new inactive object, so icons never share one.
ObjectTemplate Icon(const std::string& name) {
    return [name] { return std::ref(SceneObject::CreateInactive(name)); };
}

Text& AddLabel(SceneObject& parent, std::string name) {
    return parent.AddChild(std::move(name)).Add<Text>();
}

/// A HUD with every label, both rows and both icon templates.
struct Hud {
    // Declared first, so the event bus exists by the time the constructor activates the HUD.
    MatchStage stage;
    Handle<GameLoopUI> ui;
    Handle<SceneObject> hiders;
    Handle<SceneObject> hunters;

    Hud() {
        // Stays inactive until the templates, labels and rows are linked, so the HUD does not wake
        // half set up.
        SceneObject& root = SceneObject::CreateInactive("HUD");
        GameLoopUI& hud = root.Add<GameLoopUI>();
        hud.HiderAvatarTemplate = Icon("HiderIcon");
        hud.HunterAvatarTemplate = Icon("HunterIcon");
        hud.TimerText = AddLabel(root, "Timer");
        hud.PhaseText = AddLabel(root, "Phase");
        hud.CaughtPopupText = AddLabel(root, "Caught");
        hud.GameOverPopupText = AddLabel(root, "GameOver");
        hiders = root.AddChild("Hiders");
        hunters = root.AddChild("Hunters");
        hud.HiderLayoutGroup = hiders;
        hud.HunterLayoutGroup = hunters;
        root.SetActive(true);
        ui = hud;
    }

    ::EventManager& Bus() const { return stage.Bus(); }

    // Names of the icons that will remain. Destroyed icons stay among the children until the frame
    // ends, so they are left out here to give the right count in mid-frame.
    std::vector<std::string> Row(const Handle<SceneObject>& row) const {
        std::vector<std::string> names;
        for (const SceneObject* icon : row->Children())
            if (!icon->IsDoomed())
                names.push_back(icon->Name());
        return names;
    }
};

TEST(GameLoopUI, ShowsTheCountdownAndTheRawPhaseNamesWithoutLocalisedTexts) {
    TestApp app;
    Hud hud;
    app.Step();
    hud.Bus().OnTimerUpdated.Raise(37);
    EXPECT_EQ(hud.ui->TimerText->text, "37");
    for (const auto& [state, name] :
         std::vector<std::pair<GameState, std::string>>{{GameState::Lobby, "Lobby"},
                                                        {GameState::RolesAssigned, "RolesAssigned"},
                                                        {GameState::Hiding, "Hiding"},
                                                        {GameState::Seeking, "Seeking"},
                                                        {GameState::GameOver, "GameOver"}}) {
        // No RuntimeText exists in this scene, so the label falls back to the name of the state.
        hud.Bus().OnGameStateChanged.Raise(state);
        EXPECT_EQ(hud.ui->PhaseText->text, name);
    }
    hud.Bus().OnPlayerCaught.Raise("Viper07", false);
    EXPECT_EQ(hud.ui->CaughtPopupText->text, "Player <color=#FFFF00>Viper07</color> was found!");
    // True means that the hunters won and gives red text; a win for the hiders is raised with
    // false and gives green.
    hud.Bus().OnGameOver.Raise(true);
    EXPECT_EQ(hud.ui->GameOverPopupText->text, "<color=#FF0000>Hunters Won</color>");
}

TEST(GameLoopUI, TheFirstJoinedIconsBecomeHuntersWhenRolesAreAssigned) {
    TestApp app;
    Hud hud;
    hud.stage.AddMatch(Vantro::GameSettings{.HunterCount = 1});
    app.Step();
    for (int i = 0; i < 5; ++i)
        hud.Bus().OnPlayerConnected.Raise(i > 0);
    ASSERT_EQ(hud.ui->PlayerAvatars().size(), 5U);
    // A handle instead of a reference, because the icon is about to be destroyed and the handle
    // then tests false.
    const Handle<SceneObject> first = hud.ui->PlayerAvatars()[0];

    hud.Bus().OnGameStateChanged.Raise(GameState::RolesAssigned);
    app.Step();
    // The hider icon is not moved between rows. It is destroyed, and a new one from the hunter
    // template takes its place at index 0 of PlayerAvatars.
    EXPECT_FALSE(first);
    EXPECT_THAT(hud.Row(hud.hunters), testing::ElementsAre("HunterIcon"));
    EXPECT_EQ(hud.Row(hud.hiders).size(), 4U);
    EXPECT_EQ(hud.ui->PlayerAvatars()[0]->Parent(), hud.hunters.Get());
}

TEST(GameLoopUI, EachCatchMovesOneIconEvenWhenTwoComeInOneFrame) {
    TestApp app;
    Hud hud;
    app.Step();
    for (int i = 0; i < 3; ++i)
        hud.Bus().OnPlayerConnected.Raise(true);

    // No frame passes between these catches, so the icon given up by the first is still a child of
    // the row when the second looks for one. Picking that icon again would move one player twice.
    // Of three hiders one must remain, with two hunters.
    hud.Bus().OnPlayerCaught.Raise("Neo2009", false);
    hud.Bus().OnPlayerCaught.Raise("god0", false);
    EXPECT_EQ(hud.Row(hud.hiders).size(), 1U);
    EXPECT_EQ(hud.Row(hud.hunters).size(), 2U);
    app.Step();
    EXPECT_EQ(hud.hiders->Children().size(), 1U);
    EXPECT_EQ(hud.hunters->Children().size(), 2U);

    // With no hider left to move, the pop-up still tells of the catch.
    hud.Bus().OnPlayerCaught.Raise("afk", false);
    // The catch before this one takes the last hider and makes three hunters. This one finds the
    // row empty, so the hunters stay at three while the pop-up text still changes.
    hud.Bus().OnPlayerCaught.Raise("brb", false);
    app.Step();
    EXPECT_THAT(hud.Row(hud.hiders), testing::IsEmpty());
    EXPECT_EQ(hud.Row(hud.hunters).size(), 3U);
    EXPECT_TRUE(hud.ui->CaughtPopupText->Object().IsActiveSelf());
    EXPECT_THAT(hud.ui->CaughtPopupText->text, testing::HasSubstr("brb"));
}

TEST(GameLoopUI, TheCaughtPopUpGrowsHoldsFadesAndRestartsOnTheNextCatch) {
    TestApp app;
    Hud hud;
    app.Step();
    Text& label = *hud.ui->CaughtPopupText;
    SceneObject& popup = label.Object();

    hud.Bus().OnPlayerCaught.Raise("YOU", true);
    EXPECT_EQ(label.text, "Player <color=#FFFF00>你</color> was found!")
        << "the human is named alike in every language";
    EXPECT_EQ(popup.LocalScale().x, GameLoopUI::PopupStartScale);
    // One second is past the growing and before the fading: full size and fully opaque.
    app.Advance(1.0F);
    EXPECT_FLOAT_EQ(popup.LocalScale().x, 1);
    EXPECT_FLOAT_EQ(label.color.a, 1);

    // Comes one second into the first pop-up, so the scale must jump back to its start.
    hud.Bus().OnPlayerCaught.Raise("CatLover", false);
    EXPECT_EQ(popup.LocalScale().x, GameLoopUI::PopupStartScale);
    // This is 3.75 seconds after the first catch but 2.75 after the second. The pop-up is hidden
    // no later than 3.15 seconds after a catch, so a schedule left over from the first would have
    // closed it by now.
    app.Advance(2.75F);
    EXPECT_TRUE(popup.IsActiveSelf()) << "the first pop-up's schedule was dropped with it";
    EXPECT_LT(label.color.a, 0.6F);
    app.Advance(0.4F);
    EXPECT_FALSE(popup.IsActiveSelf());
    // The opacity is put back once the pop-up is hidden, so the next one does not start faded.
    EXPECT_FLOAT_EQ(label.color.a, 1);
}

TEST(GameLoopUI, UsesTheLocalisedTextsAndFallsBackToEnglishForAFormatThatCannotBeFilled) {
    TestApp app;
    // Set before the texts object is created, because a text once taken does not follow a later
    // change of language.
    Screen::Get().language = "ru";
    Localization::Get().AddTable(
        "ru",
        {{"caught_popup", "Игрок {0} найден!"}, {"hiders_won", "Прячущиеся победили"}, {"phase_seeking", "Поиск"}});
    Hud hud;
    SceneObject::Create("Texts").Add<UI::RuntimeText>();
    app.Step();

    hud.Bus().OnGameStateChanged.Raise(GameState::Seeking);
    EXPECT_EQ(hud.ui->PhaseText->text, "Поиск");
    hud.Bus().OnGameStateChanged.Raise(GameState::Hiding);
    // The table has no entry for this phase, so the raw name is shown in the middle of an
    // otherwise translated HUD.
    EXPECT_EQ(hud.ui->PhaseText->text, "Hiding");
    hud.Bus().OnPlayerCaught.Raise("Neo", false);
    EXPECT_EQ(hud.ui->CaughtPopupText->text, "Игрок <color=#FFFF00>Neo</color> найден!");
    hud.Bus().OnGameOver.Raise(false);
    // The colour tags are put around the translated text, so translations need not carry them.
    EXPECT_EQ(hud.ui->GameOverPopupText->text, "<color=#00FF00>Прячущиеся победили</color>");

    UI::RuntimeText::Instance()->Object().Destroy();
    // Lets the old instance go before the next one is activated.
    app.Step();
    SceneObject& broken = SceneObject::CreateInactive("Broken");
    broken.Add<UI::RuntimeText>().localizedCaughtPopup = "broken";
    broken.SetActive(true);
    // The format asks for argument 1, though the name is argument 0, and it ends in an open brace.
    // Formatting must fail without leaving the label empty or stopping the event, so the English
    // sentence is used.
    Localization::Get().AddTable("ru", {{"broken", "Игрок {1} найден {"}});
    hud.Bus().OnPlayerCaught.Raise("Neo", false);
    EXPECT_EQ(hud.ui->CaughtPopupText->text, "Player <color=#FFFF00>Neo</color> was found!");
}

TEST(RuntimeText, TakesEachTextOnceWhenItsTableArrives) {
    TestApp app;
    UI::RuntimeText& texts = SceneObject::Create("Texts").Add<UI::RuntimeText>();
    // Before a table arrives the getters return an empty text, not a key or a name.
    EXPECT_EQ(texts.HuntersWonText(), "");
    EXPECT_EQ(texts.GetPhaseText(GameState::None), "");

    Localization::Get().AddTable("en", {{"hunters_won", "Hunters took it"}, {"phase_lobby", "Waiting room"}});
    EXPECT_EQ(texts.HuntersWonText(), "Hunters took it");
    EXPECT_EQ(texts.GetPhaseText(GameState::Lobby), "Waiting room");
    // The table had no such entry, so this text is still open and can be taken from a later table.
    EXPECT_EQ(texts.AdBreakText(), "");

    Screen::Get().language = "ru";
    // The same table meets one text already taken, which keeps its English wording, and one still
    // empty, which is filled in Russian.
    Localization::Get().AddTable("ru", {{"hunters_won", "Охотники победили"}, {"ad_break", "Реклама через: "}});
    EXPECT_EQ(texts.HuntersWonText(), "Hunters took it") << "a later change of language is not followed";
    EXPECT_EQ(texts.AdBreakText(), "Реклама через: ");
}

} // namespace
} // namespace Testing
