/*
 * Checks that a text is looked up in the user's language, then in English, then comes back empty,
 * and that watchers hear of changes as tables arrive.
 */
#include "engine/core/Screen.h"
#include "engine/ui/Localization.h"
#include "support/engine/TestApp.h"

#include <gmock/gmock.h>

namespace Testing {
namespace {

using testing::ElementsAre;

TEST(Localization, FindsTheUsersLanguageThenEnglishAndFollowsChanges) {
    TestApp app;
    Localization& texts = Localization::Get();
    Screen::Get().language = "ru-RU";
    std::vector<std::string> delivered;
    // The subscription is held in a variable for the whole test, so that deliveries go on.
    const Subscription watch = texts.Watch("play", [&](const std::string& text) { delivered.push_back(text); });
    EXPECT_TRUE(delivered.empty()) << "nothing to deliver yet";

    // English arrives first and serves as the fallback, which delivers "Play". The Russian table
    // then takes over, as "ru-RU" is matched by "ru".
    texts.AddTable("en", {{"play", "Play"}, {"quit", "Quit"}});
    texts.AddTable("ru", {{"play", "Играть"}});
    EXPECT_EQ(texts.Find("play"), "Играть");
    EXPECT_EQ(texts.Find("quit"), "Quit");
    EXPECT_EQ(texts.Find("missing"), "");

    // A later table replaces what it repeats.
    texts.AddTable("ru", {{"play", "Начать"}});
    EXPECT_THAT(delivered, ElementsAre("Play", "Играть", "Начать"));

    // A watcher that comes after the tables gets its text at once.
    std::string late;
    const Subscription lateWatch = texts.Watch("quit", [&](const std::string& text) { late = text; });
    EXPECT_EQ(late, "Quit");
}

} // namespace
} // namespace Testing
