/*
 * Drives the main menu through the input queue, as a player would, and watches which scene loads
 * and which window is open. Game sets up the real scene list with the menu loaded; its Find
 * locates objects by name and its Tap turns one into pointer events at its centre. Input takes
 * effect when the app is stepped, so pushes are followed by steps, and scene changes are awaited
 * with a limit. The last test needs no scene and checks the level pictures, including the drawn
 * ones that stand in for unreadable files.
 */
#include "content/SceneList.h"
#include "content/screens/LevelPictures.h"
#include "content/screens/MainMenuScreen.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "game/shell/GameManager.h"
#include "game/ui/KeyHint.h"
#include "game/ui/UIManager.h"
#include "support/engine/TestApp.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

namespace Testing {
namespace {

/// The game's own scenes, with the main menu loaded.
struct Game {
    TestApp app{{.display = Display::Offscreen}};

    Game() {
        Scene::Get().SetSceneList(Content::GameScenes());
        Scene::Get().Load(0);
        app.Step(2);
    }

    void Tap(const SceneObject& object) {
        // Taken from the current layout, so the object must already have been laid out by an
        // earlier step.
        const Vec2 centre = object.Get<RectTransform>()->ScreenRect().Center();
        Input& input = Input::Get();
        input.Push(InputEvents::MouseMoved{.position = centre});
        input.Push(InputEvents::KeyChanged{.key = Key::MouseLeft, .isDown = true});
        // Press and release go into separate steps, so the button is seen held down before it is
        // let go.
        app.Step();
        input.Push(InputEvents::KeyChanged{.key = Key::MouseLeft, .isDown = false});
        app.Step();
    }

    // Searches the roots in order and returns the first match. A missing name throws, which fails
    // the test with that name instead of dereferencing null.
    static SceneObject& Find(std::string_view name) {
        for (SceneObject* root : Scene::Get().Roots())
            if (SceneObject* found = root->FindDescendant(name))
                return *found;
        throw std::runtime_error(fmt::format("No {} in the scene", name));
    }
};

TEST(MainMenu, EnterStartsTheFirstLevelAndEachCardAsksForItsOwn) {
    Game game;
    ASSERT_EQ(Scene::Get().Index(), 0);
    std::vector<int> requested;
    const Subscription listening =
        Bus()->OnLoadSceneRequested.Subscribe([&](int index) { requested.push_back(index); });

    // Each card loads its own level; back on the menu, the next one does too.
    for (const auto& [card, index] : {std::pair{"Gallery", 2}, std::pair{"Market", 3}}) {
        game.Tap(Game::Find(card));
        ASSERT_TRUE(game.app.AdvanceUntil([wanted = index] { return Scene::Get().Index() == wanted; }, 2)) << card;
        EXPECT_EQ(Scene::Get().Name(), card);
        // The cards exist only in the menu scene, so it must be back before the next round looks
        // one up.
        Scene::Get().Load(0);
        game.app.Step(3);
    }
    // Exactly two entries: the direct loads back to the menu raise no request, only the cards do.
    EXPECT_THAT(requested, testing::ElementsAre(2, 3));
    EXPECT_EQ(UI::UIManager::Instance()->GetCurrentWindow()->Object().Name(), "MenuWindow");

    Input::Get().Push(InputEvents::KeyChanged{.key = Key::Enter, .isDown = true});
    ASSERT_TRUE(game.app.AdvanceUntil([] { return Scene::Get().Index() == 1; }, 2));
    game.app.Step(2);
    EXPECT_EQ(UI::UIManager::Instance()->GetCurrentWindow()->Object().Name(), "GameplayMenu");
}

TEST(MainMenu, EscapeInALevelOpensTheSettingsWhichLeadBackToTheMenu) {
    Game game;
    Scene::Get().Load(1);
    game.app.Step(3);
    ASSERT_EQ(Scene::Get().Index(), 1);

    Input& input = Input::Get();
    const auto pressEscape = [&] {
        // Press and release are queued together here, unlike in Tap, and the two steps then let
        // the window change settle before its name is read.
        input.Push(InputEvents::KeyChanged{.key = Key::Escape, .isDown = true});
        input.Push(InputEvents::KeyChanged{.key = Key::Escape, .isDown = false});
        game.app.Step(2);
        return UI::UIManager::Instance()->GetCurrentWindow()->Object().Name();
    };
    EXPECT_EQ(pressEscape(), "SettingsWindow");
    EXPECT_TRUE(input.cursorVisible);
    EXPECT_EQ(pressEscape(), "GameplayMenu");
    EXPECT_FALSE(input.cursorVisible);
    // The third press opens the settings again, because the button tapped below is in that window.
    ASSERT_EQ(pressEscape(), "SettingsWindow");

    game.Tap(Game::Find("MainMenu"));
    ASSERT_TRUE(game.app.AdvanceUntil([] { return Scene::Get().Index() == 0; }, 1));
}

TEST(MainMenu, KeyCapsShowOnlyWhileTouchIsNotInUse) {
    Game game;
    SceneObject& cap = *Game::Find("Play").FindDescendant("KeyCap");
    EXPECT_TRUE(cap.IsActiveSelf());

    Input& input = Input::Get();
    input.Push(
        InputEvents::FingerChanged{.finger = 1, .phase = InputEvents::FingerChanged::Phase::Down, .position = {5, 5}});
    game.app.Step(2);
    EXPECT_FALSE(cap.IsActiveSelf());

    // The finger has to lift before the mouse moves; the movement is then what brings the key caps
    // back.
    input.Push(
        InputEvents::FingerChanged{.finger = 1, .phase = InputEvents::FingerChanged::Phase::Up, .position = {5, 5}});
    input.Push(InputEvents::MouseMoved{.position = {9, 9}, .delta = {4, 4}});
    game.app.Step(2);
    EXPECT_TRUE(cap.IsActiveSelf());
}

TEST(MainMenu, EachCardShowsItsLevelsPictureAndADrawnOneWhenTheFileIsMissingOrBroken) {
    TestApp app;
    for (const Content::LevelCard& card : Content::DefaultLevelCards()) {
        const TexturePtr picture = Content::LoadLevelPicture(card.sceneIndex, card.pictureFile);
        EXPECT_EQ(picture->Width(), 480) << card.pictureFile;
        EXPECT_EQ(picture->Height(), 270) << card.pictureFile;
    }
    // Loading falls back quietly except for a warning, so the sizes above alone would not show
    // that a picture file was missing.
    EXPECT_THAT(app.TakeLog(Log::Level::Warning), testing::IsEmpty());

    // Not a picture at all: the first bytes of a text file.
    const std::filesystem::path broken = std::filesystem::temp_directory_path() / "vantro-broken-picture.png";
    // The temporary stream is destroyed at the end of this statement, which writes and closes the
    // file before anything loads it.
    std::ofstream{broken} << "not a picture";
    // The reference for both fallbacks. Comparing all pixels works because drawing the same level
    // twice gives the same picture.
    const TexturePtr drawn = Content::DrawLevelPicture(2);
    for (const std::filesystem::path& file : {std::filesystem::path{"menu/none.png"}, broken}) {
        const TexturePtr fallback = Content::LoadLevelPicture(2, file);
        EXPECT_EQ(fallback->Pixels().pixels, drawn->Pixels().pixels) << file;
        // Expects a single warning naming the file in each round, so those of the first round must
        // be gone from the log by the second.
        EXPECT_THAT(app.TakeLog(Log::Level::Warning),
                    testing::ElementsAre(testing::AllOf(testing::HasSubstr(file.filename().string()),
                                                        testing::HasSubstr("draws one instead"))));
    }
    std::filesystem::remove(broken);
}

} // namespace
} // namespace Testing
