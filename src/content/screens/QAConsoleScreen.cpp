/*
 * Builds the testers' console as a scene of its own, and the small button that leads to it from
 * elsewhere. Each root is created inactive, filled, and activated last, so its components wake
 * with their handles in place. The console component receives handles to the buttons and the
 * status text, while the log component gets its text and scroll view; no ad or consent action is
 * bound here.
 */
#include "content/screens/QAConsoleScreen.h"

#include "content/screens/Icons.h"
#include "content/screens/ScreenKit.h"
#include "content/screens/ServiceScreens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollView.h"
#include "game/audio/AudioManager.h"
#include "game/tovalin/QAConsoleUI.h"
#include "game/tovalin/QALog.h"
#include "game/ui/SafeAreaPanel.h"
#include "game/ui/UILevelButton.h"
#include "game/ui/UIManager.h"

namespace Content {
namespace {

using namespace Kit;

constexpr int MainMenuIndex = 0;
constexpr Vec2 ButtonSize{300, 56};
// The button height of 56 and a gap of 8.
constexpr float ButtonStep = 64;

// Row 0 is centred 28 below the column's top, and row 8 at 540 below it. The caption also names
// the object.
Handle<Button> ConsoleButton(SceneObject& column, int row, const std::string& caption, Color color) {
    SceneObject& object =
        Place(column, caption, {0.5F, 1}, ButtonSize, {0, -ButtonSize.y / 2 - float(row) * ButtonStep});
    return MakeButton(object, {.caption = caption, .color = color, .captionSize = 22});
}

void BuildButtons(SceneObject& window, QAConsoleUI& console) {
    // The 9 is the number of rows below and must grow with them. The column starts 104 under the
    // window's top, 8 below the back button's lower edge, and ends at 680, which leaves little
    // room for a tenth row on a canvas 720 high.
    SceneObject& column = Place(window, "Buttons", {0, 1}, {ButtonSize.x, 9 * ButtonStep}, {190, -392});
    console.btnShowBannerTop = ConsoleButton(column, 0, "Show banner (top)", Palette::Teal);
    console.btnHideBanner = ConsoleButton(column, 1, "Hide banner", Palette::InkSoft);
    console.btnShowMREC = ConsoleButton(column, 2, "Show MREC", Palette::Teal);
    console.btnHideMREC = ConsoleButton(column, 3, "Hide MREC", Palette::InkSoft);
    console.btnShowInterstitial = ConsoleButton(column, 4, "Show interstitial", Palette::Grape);
    console.btnShowRewarded = ConsoleButton(column, 5, "Show rewarded", Palette::Sun);
    console.btnResetSaves = ConsoleButton(column, 6, "Reset saves", Palette::Coral);
    console.btnResetConsent = ConsoleButton(column, 7, "Reset consent", Palette::Coral);
    console.btnCheckUpdate = ConsoleButton(column, 8, "Check for update", Palette::Leaf);
}

void BuildStatus(SceneObject& window, QAConsoleUI& console) {
    SceneObject& card = Place(window, "Status", {1, 1}, {760, 150}, {-420, -150});
    Panel(card, Palette::InkSoft.WithAlpha(0.92F));
    Text& state = Label(Fill(card, "Inset", 18), "", 22, Palette::Cream, {0, 1});
    // Status text is shown as it stands, so angle brackets in it are not read as markup.
    state.isRich = false;
    console.stateText = state;
}

void BuildLog(SceneObject& window) {
    // The right edge is 40 in, in line with the status card. The top is 480 above the bottom, 15
    // under that card when the canvas is 720 high.
    SceneObject& card = Place(window, "Log", {1, 0}, {760, 440}, {-420, 260});
    Panel(card, Palette::Ink.WithAlpha(0.94F));
    SceneObject& view = Fill(card, "View", 14);
    ScrollView& scroll = view.Add<ScrollView>();
    SceneObject& content = view.AddChild("Content");
    RectTransform& rect = content.Add<RectTransform>();
    // The content spans the view's width and hangs from its top edge, with the pivot there too, so
    // a change of height moves only the lower end. The zero is a difference from the view's width,
    // and 400 is the starting height.
    rect.anchorMin = {0, 1};
    rect.anchorMax = {1, 1};
    rect.pivot = {0.5F, 1};
    rect.sizeDelta = {0, 400};
    scroll.content = rect;
    Text& text = content.Add<Text>();
    text.fontSize = 16;
    text.color = Palette::Cream;
    text.alignment = {0, 1};
    text.isRich = false;
    // Takes the wheel and drags, so that testers can scroll back through what was logged.
    text.raycastTarget = true;

    QALog& log = window.Add<QALog>();
    log.logText = text;
    log.scroll = scroll;
}

// The button brings the click and the shortcuts; the level button on the same object holds the
// scene to go to.
void BuildBackButton(SceneObject& window) {
    SceneObject& back = Place(window, "Back", {0, 1}, {72, 72}, {60, -60});
    Button& button = MakeButton(back, {.color = Palette::Grape, .icon = Icons::House(), .key = Key::Escape});
    button.shortcuts.push_back(Key::PadStart);
    back.Add<UI::UILevelButton>().targetSceneIndex = MainMenuIndex;
}

} // namespace

// Adds the button unconditionally, so the caller decides which menus get it. The target scene is
// set before the canvas goes active.
void BuildQAConsoleEntry(int consoleSceneIndex) {
    SceneObject& root = ScreenCanvas("QAConsoleEntry", 20);
    SceneObject& entry = Place(root, "QAConsole", {0, 0}, {150, 56}, {100, 48});
    MakeButton(entry, {.caption = "QA", .color = Palette::InkSoft, .captionSize = 24});
    entry.Add<UI::UILevelButton>().targetSceneIndex = consoleSceneIndex;
    root.SetActive(true);
}

QAConsoleUI& BuildQAConsoleScreen() {
    SceneObject& audio = SceneObject::CreateInactive("Audio");
    audio.Add<Vantro::Audio::AudioManager>();
    audio.SetActive(true);

    // The backdrop has its own canvas, outside the safe area panel, so the colour also fills the
    // strips beside a notch. Its order of 0 keeps it under the console's 10.
    SceneObject& backdrop = ScreenCanvas("Backdrop", 0);
    backdrop.Add<Image>().color = Palette::Sky.Shaded(0.55F);
    Text& title = Label(Place(backdrop, "Title", {0.5F, 1}, {700, 70}, {0, -50}), "Testers' console", 44, Palette::Sun,
                        Vec2{0.5F}, 3);
    title.outlineColor = Palette::Ink;
    backdrop.SetActive(true);

    SceneObject& root = ScreenCanvas("UI", 10);
    UI::UIManager& manager = root.Add<UI::UIManager>();
    SceneObject& window = Fill(root, "ConsoleWindow");
    // Testers run it on phones too, where notches would cover its corners.
    window.Add<SafeAreaPanel>();
    manager.defaultWindow = window.Add<UI::UIWindow>();
    QAConsoleUI& console = window.Add<QAConsoleUI>();
    BuildButtons(window, console);
    BuildStatus(window, console);
    BuildLog(window);
    BuildBackButton(window);
    // Activating the root any earlier would wake the manager, console and log before their fields
    // are filled.
    root.SetActive(true);

    BuildAgeGate(true);
    return console;
}

} // namespace Content
