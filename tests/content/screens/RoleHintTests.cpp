#include "content/screens/LevelScreens.h"
#include "engine/ui/Graphic.h"
#include "game/ui/UIManager.h"
#include "support/engine/TestApp.h"
#include "support/game/MatchStage.h"

namespace Testing {
namespace {

TEST(RoleHint, TheHidersHintDropsTheLobbyAdviceOnceTheLobbyIsOver) {
    TestApp app;
    MatchStage stage;
    UI::UIManager& manager = Content::BuildLevelUI();
    app.Step(2);
    SceneObject* hint = manager.Object().FindDescendant("HiderButtons");
    ASSERT_NE(hint, nullptr);
    const Text* label = hint->GetInChildren<Text>();
    ASSERT_NE(label, nullptr);
    EXPECT_NE(label->text.find("platform"), std::string::npos) << label->text;

    for (const Vantro::GameState later : {Vantro::GameState::RolesAssigned, Vantro::GameState::Hiding,
                                          Vantro::GameState::Seeking, Vantro::GameState::GameOver}) {
        stage.Bus().OnGameStateChanged.Raise(later);
        app.Step();
        EXPECT_EQ(label->text.find("platform"), std::string::npos) << Vantro::ToString(later);
        EXPECT_NE(label->text.find("pose"), std::string::npos) << Vantro::ToString(later);
    }
    stage.Bus().OnGameStateChanged.Raise(Vantro::GameState::Lobby);
    app.Step();
    EXPECT_NE(label->text.find("platform"), std::string::npos);
}

} // namespace
} // namespace Testing
