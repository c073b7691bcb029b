/*
 * Builds the main menu's scene in code, on two canvases. The lower one holds the painted backdrop,
 * the title and the mascot; the upper one holds the UIManager with the menu, settings and loading
 * windows. Both centre a column of the same size, so offsets in one line up with offsets in the
 * other. Text tables are added before any caption is looked up, and each canvas is switched on
 * only after its contents are built.
 */
#include "content/screens/MainMenuScreen.h"

#include "content/screens/Icons.h"
#include "content/screens/LevelPictures.h"
#include "content/screens/ScreenKit.h"
#include "content/screens/SettingsWindow.h"
#include "content/sounds/SoundBank.h"
#include "content/texts/TextTables.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Sprites.h"
#include "game/audio/AudioManager.h"
#include "game/ui/RuntimeText.h"
#include "game/ui/SettingMenu.h"
#include "game/ui/UILevelButton.h"
#include "game/ui/UIManager.h"

namespace Content {
namespace {

using namespace Kit;

constexpr Vec2 CardSize{260, 200};
constexpr float CardSpacing = 28;
/// Scene 1 is what Play and Enter start.
constexpr int FirstLevel = 1;

void BuildTitle(SceneObject& column) {
    // Offsets run from the column's top centre to the object's own centre, with down negative. The
    // title, 150 high at -75, fills 0 to -150, and the tagline starts right below it.
    SceneObject& title = Place(column, "Title", {0.5F, 1}, {900, 150}, {0, -75});
    Text& name = Label(title, Tr("title"), 132, Palette::Sun);
    name.outlineWidth = 7;
    name.outlineColor = Palette::Ink;
    Text& tagline = Label(Place(column, "Tagline", {0.5F, 1}, {900, 44}, {0, -172}), Tr("tagline"), 28, Palette::White);
    tagline.outlineWidth = 2.5F;
    tagline.outlineColor = Palette::Ink.WithAlpha(0.7F);

    // The mascot leans in beside Play, half blended into the confetti behind it.
    SceneObject& mascot = Place(column, "Mascot", {0.5F, 1}, {160, 240}, {-390, -318});
    // It stands on the backdrop's canvas but is placed against Play on the other one, so moving
    // Play means moving this too.
    mascot.Add<Image>().sprite = Icons::Mascot();
    mascot.SetLocalRotation(FromEuler({0, 0, 8}));
}

void BuildPlayButton(SceneObject& column) {
    SceneObject& play = Place(column, "Play", {0.5F, 1}, {340, 100}, {0, -270});
    Button& button = MakeButton(
        play,
        {.caption = Tr("play"), .color = Palette::Coral, .captionSize = 40, .icon = Icons::Play(), .key = Key::Enter});
    button.shortcuts.push_back(Key::PadA);
    // No click handler is bound here: this component carries the scene that the button loads.
    play.Add<UI::UILevelButton>().targetSceneIndex = FirstLevel;
}

void BuildLevelCard(SceneObject& row, const LevelCard& card, std::size_t index) {
    const Color accents[] = {Palette::Teal, Palette::Grape, Palette::Leaf};
    // Accents repeat when the cards outnumber them: a fourth card, index 3, is teal again.
    const Color accent = accents[index % std::size(accents)];
    // The card's centre from the row's left edge: 130, 418 and 706 for the first three, which is a
    // step of one card and one gap.
    const float x = (float(index) + 0.5F) * (CardSize.x + CardSpacing) - CardSpacing / 2;
    SceneObject& object = Place(row, Tr(card.nameKey), {0, 0.5F}, CardSize, {x, 0});
    MakeButton(object, {.color = accent});

    // The frame is 240 by 138, set 10 from the card's top and sides, leaving 52 units beneath for
    // the name.
    SceneObject& frame =
        Place(object, "Picture", {0.5F, 1}, {CardSize.x - 20, CardSize.y - 62}, {0, -(CardSize.y - 62) / 2 - 10});
    Panel(frame, Palette::Cream, 14);
    SceneObject& window = Fill(frame, "Window", 5);
    Image& picture = window.Add<Image>();
    // A picture set on the card wins, and then the file is neither read nor warned about.
    Sprite sprite{.texture = card.picture ? card.picture : LoadLevelPicture(card.sceneIndex, card.pictureFile)};
    picture.sprite = std::make_shared<Sprite>(sprite);

    Text& name =
        Label(Place(object, "Name", {0.5F, 0}, {CardSize.x, 50}, {0, 28}), Tr(card.nameKey), 28, Palette::White);
    name.outlineWidth = 2;
    // Halves the accent's red, green and blue but keeps its alpha, for a darker rim of the same
    // hue.
    name.outlineColor = accent * Color{0.5F, 0.5F, 0.5F, 1};

    // The scene comes from the card and not from its place in the row, so cards can be reordered
    // freely.
    object.Add<UI::UILevelButton>().targetSceneIndex = card.sceneIndex;
}

void BuildLevels(SceneObject& column, std::span<const LevelCard> levels) {
    Text& heading =
        Label(Place(column, "LevelsHeading", {0.5F, 1}, {600, 40}, {0, -372}), Tr("levels"), 26, Palette::White);
    heading.outlineWidth = 2;
    heading.outlineColor = Palette::Ink.WithAlpha(0.7F);
    // One gap fewer than cards: three give 780 + 56 = 836. Without the max, an empty list would
    // wrap the unsigned subtraction to a huge number; with it the width is 0.
    const float width =
        float(levels.size()) * CardSize.x + float(std::max<std::size_t>(levels.size(), 1) - 1) * CardSpacing;
    SceneObject& row = Place(column, "Levels", {0.5F, 1}, {width, CardSize.y}, {0, -400 - CardSize.y / 2});
    for (std::size_t i = 0; i < levels.size(); ++i)
        BuildLevelCard(row, levels[i], i);
}

/// The menu itself is a plain window: it keeps the cursor free.
void BuildMenuWindow(SceneObject& root, std::span<const LevelCard> levels, UI::UIManager& manager,
                     UI::SettingMenu& settingsWindow) {
    SceneObject& window = Fill(root, "MenuWindow");
    UI::UIWindow& menu = window.Add<UI::UIWindow>();
    manager.defaultWindow = menu;

    // Keep this the same size and anchor as the title's column on the backdrop, or Play and the
    // cards drift away from the title.
    SceneObject& column = Place(window, "Column", {0.5F, 0.5F}, {1200, 660});
    BuildPlayButton(column);
    BuildLevels(column, levels);

    // Half the button is 36, so its right edge stays 24 from the screen's edge and its top sits
    // exactly BannerClearance down.
    SceneObject& settings = Place(window, "Settings", {1, 1}, {72, 72}, {-60, -BannerClearance - 36});
    Button& gear = MakeButton(settings, {.color = Palette::Grape, .icon = Icons::Gear(), .key = Key::Escape});
    gear.shortcuts.push_back(Key::PadStart);
    OpenOnClick(gear, manager, settingsWindow);
}

} // namespace

std::span<const LevelCard> DefaultLevelCards() {
    // Static, because the returned span only points at the cards; a local vector would leave it
    // dangling.
    static const std::vector<LevelCard> cards{
        {.sceneIndex = 1, .nameKey = "level_playroom", .pictureFile = "menu/playroom.png"},
        {.sceneIndex = 2, .nameKey = "level_gallery", .pictureFile = "menu/gallery.png"},
        {.sceneIndex = 3, .nameKey = "level_market", .pictureFile = "menu/market.png"},
    };
    return cards;
}

UI::UIManager& BuildMainMenuScreen(std::span<const LevelCard> levels) {
    AddTextTables();
    SceneObject& texts = SceneObject::Create("Texts");
    texts.Add<UI::RuntimeText>();

    // Created inactive and filled first, so the audio manager already has its sounds when it is
    // switched on.
    SceneObject& audio = SceneObject::CreateInactive("Audio");
    Sounds::FillAudioManager(audio.Add<Vantro::Audio::AudioManager>());
    audio.SetActive(true);

    // The backdrop and the title stay behind whichever window is open.
    SceneObject& backdrop = ScreenCanvas("Backdrop", 0);
    Image& picture = backdrop.Add<Image>();
    // Painted afresh each time the menu is built; nothing here caches it.
    picture.sprite = std::make_shared<Sprite>(Sprite{.texture = DrawMenuBackdrop()});
    // Cut to the screen's shape rather than stretched, so that the confetti stays round from 4:3 to 21:9.
    picture.type = Image::Type::Covering;
    BuildTitle(Place(backdrop, "Column", {0.5F, 0.5F}, {1200, 660}));
    backdrop.SetActive(true);

    SceneObject& root = ScreenCanvas("UI", 10);
    UI::UIManager& manager = root.Add<UI::UIManager>();
    // Built before the menu window, whose gear button needs a reference to it.
    UI::SettingMenu& settings = BuildSettingsWindow(root, false);
    BuildMenuWindow(root, levels, manager, settings);
    BuildLoadingWindow(root);
    root.SetActive(true);
    return manager;
}

} // namespace Content
