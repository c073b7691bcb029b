/*
 * Starts an app on a temporary folder, damages or blocks the preferences on disk, and checks what
 * is read, logged and left behind. A restart is played by ending one TestApp's scope and creating
 * another on the same folder; values set without a Save reach the disk when the first app ends.
 * Messages from the start are taken with TakeStartupLog, later ones with TakeLog. Saving goes
 * through a .tmp file beside the real one, which two tests block to make a save fail.
 */
#include "engine/core/Preferences.h"
#include "support/engine/TestApp.h"

#include <gmock/gmock.h>

#include <fstream>
#include <sstream>

namespace Testing {
namespace {

namespace fs = std::filesystem;
using testing::Contains;
using testing::HasSubstr;
using testing::IsEmpty;

std::string ReadFile(const fs::path& file) {
    // A file that cannot be opened reads as an empty string.
    std::ifstream stream{file};
    std::stringstream text;
    text << stream.rdbuf();
    return text.str();
}

void WriteFile(const fs::path& file, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the text is written out before
    // the caller goes on.
    std::ofstream{file} << text;
}

struct DamagedFile {
    const char* what;
    const char* text;
};

TEST(Preferences, ADamagedFileIsKeptAsideWithAWarningAndTheDefaultsApply) {
    const DamagedFile cases[] = {
        {"truncated", R"({"GameIsMuted": 1, "CameraSensitivity)"},
        {"garbage", "\x01\xff not json at all"},
        {"not an object", "[1, 2, 3]"},
        {"a value of no kind", R"({"GameIsMuted": {"nested": true}})"},
        {"an integer beyond int", R"({"GameIsMuted": 99999999999})"},
    };
    for (const DamagedFile& damaged : cases) {
        SCOPED_TRACE(damaged.what);
        TemporaryFolder folder;
        const fs::path file = folder.Path() / "preferences.json";
        WriteFile(file, damaged.text);
        {
            TestApp app{{.dataFolder = folder.Path()}};
            // The fallback is 7 rather than 0, so a value that was merely zeroed would show.
            EXPECT_EQ(Preferences::Get().GetInt("GameIsMuted", 7), 7);
            // The warning may come at the start or at the first read, so both logs are joined
            // before the search.
            std::vector<std::string> warnings = app.TakeStartupLog(Log::Level::Warning);
            std::ranges::move(app.TakeLog(Log::Level::Warning), std::back_inserter(warnings));
            EXPECT_THAT(warnings, Contains(HasSubstr("Damaged preferences")));
            EXPECT_EQ(ReadFile(fs::path{file} += ".damaged"), damaged.text) << "the damaged file is kept as it was";
        }
        // The next start finds a sound file, with the defaults in it.
        TestApp again{{.dataFolder = folder.Path()}};
        EXPECT_THAT(again.TakeStartupLog(Log::Level::Warning), IsEmpty());
    }
}

TEST(Preferences, AMissingFileIsAWarningAndValuesSurviveARestart) {
    TemporaryFolder folder;
    {
        // Leaving this scope ends the app, which is what writes the three values: Save is not
        // called.
        TestApp app{{.dataFolder = folder.Path()}};
        EXPECT_THAT(app.TakeStartupLog(Log::Level::Warning), Contains(HasSubstr("No preferences")));
        Preferences::Get().SetInt("AbilityUses_Decoy", 3);
        Preferences::Get().SetFloat("CameraSensitivityRaw", 0.45F);
        Preferences::Get().SetString("age_group", "age_18");
    }
    TestApp app{{.dataFolder = folder.Path()}};
    Preferences& preferences = Preferences::Get();
    EXPECT_EQ(preferences.GetInt("AbilityUses_Decoy"), 3);
    EXPECT_FLOAT_EQ(preferences.GetFloat("CameraSensitivityRaw"), 0.45F);
    EXPECT_EQ(preferences.GetString("age_group"), "age_18");
    EXPECT_THAT(app.TakeStartupLog(Log::Level::Warning), IsEmpty());
}

TEST(Preferences, AValueReadAsAnotherTypeGivesTheDefaultAndKeepsTheFileAside) {
    TemporaryFolder folder;
    const fs::path file = folder.Path() / "preferences.json";
    // Valid JSON, but two values have the wrong type. Each of these falls back to its default,
    // while the third still reads.
    WriteFile(file, R"({"age_group": 5, "GameIsMuted": "yes", "CameraSensitivityRaw": 1})");
    TestApp app{{.dataFolder = folder.Path()}};
    Preferences& preferences = Preferences::Get();
    EXPECT_EQ(preferences.GetString("age_group", "none"), "none");
    EXPECT_EQ(preferences.GetInt("GameIsMuted", 0), 0);
    EXPECT_FLOAT_EQ(preferences.GetFloat("CameraSensitivityRaw"), 1) << "a whole number reads as a float";
    EXPECT_THAT(app.TakeLog(Log::Level::Warning), Contains(HasSubstr("wrong type")));
    EXPECT_TRUE(fs::exists(fs::path{file} += ".damaged"));
}

TEST(Preferences, ASaveKilledHalfwayLeavesTheOldFileWhole) {
    TemporaryFolder folder;
    const fs::path file = folder.Path() / "preferences.json";
    {
        TestApp app{{.dataFolder = folder.Path()}};
        Preferences::Get().SetInt("AbilityUses_Reveal", 2);
    }
    const std::string saved = ReadFile(file);
    // What a process killed while writing leaves behind: a half-written temporary file beside the real one.
    WriteFile(fs::path{file} += ".tmp", R"({"AbilityUses_Reveal": 9, "Abil)");
    TestApp app{{.dataFolder = folder.Path()}};
    // The 9 in the temporary file must not be taken up: the value stays 2, and the real file keeps
    // its text.
    EXPECT_EQ(Preferences::Get().GetInt("AbilityUses_Reveal"), 2);
    EXPECT_THAT(app.TakeStartupLog(Log::Level::Warning), IsEmpty());
    EXPECT_EQ(ReadFile(file), saved);
}

TEST(Preferences, AFailedSaveIsLoggedAndTheGameKeepsItsValues) {
    TemporaryFolder folder;
    const fs::path temporary = folder.Path() / "preferences.json.tmp";
    TestApp app{{.dataFolder = folder.Path()}};
    Preferences& preferences = Preferences::Get();
    preferences.SetInt("GameIsMuted", 1);
    // A folder where the save wants its temporary file: it cannot be written, even by root.
    fs::create_directory(temporary);
    preferences.Save();
    EXPECT_THAT(app.TakeLog(Log::Level::Error), Contains(HasSubstr("Could not save the preferences")));
    EXPECT_EQ(preferences.GetInt("GameIsMuted"), 1);
    // The failed save loses nothing in memory, so once the folder is gone the next Save writes the
    // same value.
    fs::remove(temporary);
    preferences.Save();
    EXPECT_THAT(app.TakeLog(Log::Level::Error), IsEmpty()) << "the next save tries again";
    EXPECT_THAT(ReadFile(folder.Path() / "preferences.json"), HasSubstr("\"GameIsMuted\": 1"));
}

TEST(Preferences, AFullDiskIsLoggedAndTheOldFileStays) {
    // Writing to /dev/full fails for lack of space. Linux provides it; where it is absent the test
    // is skipped.
    if (!fs::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full here";
    TemporaryFolder folder;
    const fs::path file = folder.Path() / "preferences.json";
    WriteFile(file, R"({"GameIsMuted": 0})");
    TestApp app{{.dataFolder = folder.Path()}};
    // Writes into the temporary file fail as on a full disk.
    fs::create_symlink("/dev/full", fs::path{file} += ".tmp");
    Preferences::Get().SetInt("GameIsMuted", 1);
    Preferences::Get().Save();
    EXPECT_THAT(app.TakeLog(Log::Level::Error), Contains(HasSubstr("Could not save the preferences")));
    // Had the temporary file replaced the real one despite the error, the old 0 would be lost.
    EXPECT_EQ(ReadFile(file), R"({"GameIsMuted": 0})");
    EXPECT_EQ(Preferences::Get().GetInt("GameIsMuted"), 1);
}

TEST(Preferences, ANumberThatIsNotFiniteIsRefused) {
    TestApp app;
    Preferences::Get().SetFloat("CameraSensitivityRaw", 0.3F);
    // JSON has no way to write NaN, so it must be refused on setting; the log names the key and
    // the earlier 0.3 stays.
    Preferences::Get().SetFloat("CameraSensitivityRaw", std::numeric_limits<float>::quiet_NaN());
    EXPECT_THAT(app.TakeLog(Log::Level::Error), Contains(HasSubstr("CameraSensitivityRaw")));
    EXPECT_FLOAT_EQ(Preferences::Get().GetFloat("CameraSensitivityRaw"), 0.3F);
}

} // namespace
} // namespace Testing
