/*
 * Holds the game's own wording, from the menu to the match, in English and Russian, and registers
 * it with the shared Localization. The two builder functions return plain key-to-text tables, and
 * AddTextTables builds them only after a lookup of the probe key comes back empty. The tables are
 * kept in step by hand: the same keys in the same order, so that a missing translation is easy to
 * spot by comparing them side by side.
 */
#include "content/texts/TextTables.h"

#include "engine/ui/Localization.h"
#include "game/Prelude.h"

namespace Content {
namespace {

/// A key that every table holds, to tell whether they are in already.
constexpr std::string_view ProbeKey = "play";

// The hints come in families: the base key for hider or hunter, then the same key with _match,
// _touch and _match_touch. For the hider, the match texts replace the advice about the red
// platform with the one about poses. The hunter's texts are the same with and without _match, but
// both keys are listed so that each role has the full set.
Localization::Table English() {
    // Some texts depend on things outside this table. Enter, E and G are written out in them, so a
    // changed control means new texts in both languages. The touch hint for hiders quotes the
    // label stored under paint, and the two should change together. In the pose keys the capital
    // letter belongs to the key, as in pose_Box.
    return {
        {"title", "VANTRO"},
        {"tagline", "Paint yourself. Strike a pose. Stay hidden."},
        {"play", "Play"},
        {"play_hint", "Press Enter"},
        {"levels", "Levels"},
        {"level_playroom", "Playroom"},
        {"level_gallery", "Gallery"},
        {"level_market", "Market"},
        {"settings", "Settings"},
        {"sound", "Sound"},
        {"camera_sensitivity", "Camera sensitivity"},
        {"main_menu", "Main menu"},
        {"close", "Close"},
        {"loading", "Loading..."},
        {"loading_tip", "Stand on the red platform when the lobby ends to become the hunter."},
        {"whistle", "Whistle"},
        {"pose", "Pose"},
        {"pick_pose", "Strike a pose"},
        {"waiting_room", "Hunters wait here"},
        {"stand_up", "Stand up"},
        {"pose_Box", "Box"},
        {"pose_Wall", "Wall"},
        {"pose_Star", "Star"},
        {"pose_Ball", "Ball"},
        {"pose_Lying", "Lying"},
        {"pose_Statue", "Statue"},
        {"paint", "Paint"},
        {"paint_title", "Paint yourself"},
        {"paint_around", "Colours around you"},
        {"paint_palette", "Palette"},
        {"paint_hint", "Drag over your body to paint it. Drag beside it to turn around.\nThe dropper takes a colour "
                       "from anything you press on."},
        {"paint_hint_pipette", "Press on anything around you and hold.\nLet go to paint with its colour."},
        {"climb_down", "Down"},
        {"hint_hider", "You hide: press E to paint yourself like the wall behind you.\nTo hunt instead, stand on the "
                       "red platform when the lobby ends."},
        {"hint_hider_match", "You hide: press E to paint yourself like the wall behind you,\nthen G to strike a pose "
                             "and keep still."},
        {"hint_hider_touch", "You hide: tap Paint to colour yourself like the wall behind you.\nTo hunt instead, "
                             "stand on the red platform when the lobby ends."},
        {"hint_hider_match_touch", "You hide: tap Paint to colour yourself like the wall behind you,\nthen the pose "
                                   "button to strike a pose and keep still."},
        {"hint_hunter", "You hunt: shoot paint at anyone who looks out of place"},
        {"hint_hunter_match", "You hunt: shoot paint at anyone who looks out of place"},
        {"hint_hunter_touch", "You hunt: drag to aim, and fire paint at anyone who looks out of place"},
        {"hint_hunter_match_touch", "You hunt: drag to aim, and fire paint at anyone who looks out of place"},
        {"hiders", "Hiders"},
        {"hunters", "Hunters"},
        {"ad_break", "Ad in: "},
        {"caught_popup", "Player {0} was found!"},
        {"hunters_won", "Hunters Won"},
        {"hiders_won", "Hiders Won"},
        {"phase_lobby", "Lobby"},
        {"phase_roles_assigned", "Roles assigned"},
        {"phase_hiding", "Hide!"},
        {"phase_seeking", "Seeking"},
        {"phase_game_over", "Game over"},
    };
}

// Carries the same keys as English(). Placeholders such as {0} in caught_popup have to survive
// translation, though they may move within the sentence, and the line breaks inside the hints are
// kept so that each hint stays at two lines.
Localization::Table Russian() {
    // The hints address the player with the polite form, while the tagline uses the familiar one.
    // The touch hints quote the button as «Краска», which has to match the text under paint. The
    // closing space in ad_break is deliberate in both languages: it keeps whatever is put after
    // the colon apart from it.
    return {
        {"title", "VANTRO"},
        {"tagline", "Раскрасься. Замри. Не попадись."},
        {"play", "Играть"},
        {"play_hint", "Нажмите Enter"},
        {"levels", "Уровни"},
        {"level_playroom", "Игровая"},
        {"level_gallery", "Галерея"},
        {"level_market", "Рынок"},
        {"settings", "Настройки"},
        {"sound", "Звук"},
        {"camera_sensitivity", "Чувствительность камеры"},
        {"main_menu", "В меню"},
        {"close", "Закрыть"},
        {"loading", "Загрузка..."},
        {"loading_tip", "Встаньте на красную платформу до конца лобби, чтобы стать охотником."},
        {"whistle", "Свист"},
        {"pose", "Поза"},
        {"pick_pose", "Выберите позу"},
        {"waiting_room", "Охотники ждут здесь"},
        {"stand_up", "Встать"},
        {"pose_Box", "Коробка"},
        {"pose_Wall", "Стена"},
        {"pose_Star", "Звезда"},
        {"pose_Ball", "Клубок"},
        {"pose_Lying", "Лёжа"},
        {"pose_Statue", "Статуя"},
        {"paint", "Краска"},
        {"paint_title", "Раскрасьте себя"},
        {"paint_around", "Цвета вокруг"},
        {"paint_palette", "Палитра"},
        {"paint_hint", "Водите по телу, чтобы красить. Водите рядом, чтобы повернуться.\nПипетка берёт цвет "
                       "того, на что вы нажмёте."},
        {"paint_hint_pipette", "Нажмите на что-нибудь вокруг и держите.\nОтпустите, чтобы красить этим цветом."},
        {"climb_down", "Вниз"},
        {"hint_hider", "Вы прячетесь: нажмите E и раскрасьте себя под стену.\nЧтобы охотиться, встаньте на красную "
                       "платформу в лобби."},
        {"hint_hider_match", "Вы прячетесь: нажмите E и раскрасьте себя под стену,\nзатем G, чтобы застыть в позе."},
        {"hint_hider_touch", "Вы прячетесь: нажмите «Краска» и раскрасьте себя под стену.\nЧтобы охотиться, "
                             "встаньте на красную платформу в лобби."},
        {"hint_hider_match_touch", "Вы прячетесь: нажмите «Краска» и раскрасьте себя под стену,\nзатем кнопку позы, "
                                   "чтобы застыть."},
        {"hint_hunter", "Вы охотник: стреляйте краской во всё подозрительное"},
        {"hint_hunter_match", "Вы охотник: стреляйте краской во всё подозрительное"},
        {"hint_hunter_touch", "Вы охотник: ведите пальцем, чтобы целиться, и стреляйте во всё подозрительное"},
        {"hint_hunter_match_touch", "Вы охотник: ведите пальцем, чтобы целиться, и стреляйте во всё подозрительное"},
        {"hiders", "Прячущиеся"},
        {"hunters", "Охотники"},
        {"ad_break", "Реклама через: "},
        {"caught_popup", "Игрок {0} найден!"},
        {"hunters_won", "Охотники победили"},
        {"hiders_won", "Прячущиеся победили"},
        {"phase_lobby", "Лобби"},
        {"phase_roles_assigned", "Роли распределены"},
        {"phase_hiding", "Прячьтесь!"},
        {"phase_seeking", "Поиск"},
        {"phase_game_over", "Конец игры"},
    };
}

} // namespace

void AddTextTables() {
    Localization& localization = Localization::Get();
    // One key answers for both tables, which works because they are added together below. The key
    // has to stay in each of them with a text that is not empty, or a second call would build and
    // add everything again.
    if (!localization.Find(ProbeKey).empty())
        return;
    // These codes are the ones AddServiceTexts uses too. Each of the two functions probes for a
    // key of its own, so neither takes the other's tables for its own.
    localization.AddTable("en", English());
    localization.AddTable("ru", Russian());
}

} // namespace Content
