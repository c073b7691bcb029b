/*
 * Fills a name label, either with a name handed in or with a random one built from a base name and
 * an optional number. OnCreate finds the label first, then OnStart makes a name up unless the
 * shared flag _isNicknameSet shows that one is already in place. ComposeNickname only builds the
 * string from the generator it is passed and touches no label.
 */
#include "game/ui/PlayerNickname.h"

#include "engine/core/Random.h"

namespace UI {
namespace {

// Lower bounds on a single roll, not separate chances: 0.75 adds random digits, 0.45 adds a listed
// number and 0.1 leaves the base name bare. NumberSuffixChance must stay below DigitRunChance, or
// the number branch is never reached.
constexpr float DigitRunChance = 0.6F;
constexpr float NumberSuffixChance = 0.2F;
constexpr int LongestDigitRun = 4;

} // namespace

// clang-format off
const std::array<std::string_view, 120> PlayerNickname::Nicknames{
    "ShadowNinja", "ProGamer", "NoobSlayer", "ToxicBoy", "Xx_DarkLord_xX", "HiddenDragon", "SniperElite",
    "GhostRider", "DarkKnight", "CatLover", "DoggoFriend", "MasterMind", "Stealthy", "I_am_pro", "LuckyStrike",
    "CamperX", "RunAndGun", "TryHarder", "U_Mad_Bro", "PixelKing", "CyberPunk", "NeonLights", "EpicWin", "EZ_PZ",
    "Savage", "SilentStep", "CrazyFrog", "JumpingJack", "headshot_machine", "SneakyBreeki", "HideAndSeek",
    "WallHacker", "AimBot", "plz_dont_kill", "killer2010", "qwerty", "asdfgh", "player1", "guest", "Destroyer",
    "Assass1n", "GokuFan", "NarutoUzumaki", "anime_god", "xX_Sniper_Xx", "Viper", "Venom", "Deadly", "LethalWeapon",
    "SpeedRunner", "TheLegend27", "GamerX", "NoScope", "RageQuit", "TTV_TTV", "YT_Gamer", "sub2me", "subscribe",
    "like_and_sub", "gamer_girl", "E_Girl", "simp", "chad", "alpha_male", "sigma", "lone_wolf", "Terminator",
    "JohnWick", "Neo", "Matrix", "CyberDoge", "Dogecoin", "Bitcoin", "CryptoBro", "NFT_King", "MoonDoge", "haxor",
    "1337", "l33t", "n00b", "pwned", "rekt", "gg_wp", "ez_game", "lagging", "high_ping", "fps_drop", "no_audio",
    "blind", "deaf", "afk", "brb", "g2g", "lol", "lmao", "rofl", "xddd", "omg", "wtz", "sfzc", "sweaty_tryhard",
    "sweat", "tryhard", "casual", "bot", "NPC", "main_character", "protagonist", "antagonist", "villain", "hero",
    "savior", "god", "devil", "demon", "angel", "fallen_angel", "dark_angel", "light", "shadow",
};
// clang-format on

void PlayerNickname::OnCreate() {
    if (!textMesh)
        textMesh = Object().GetInChildren<Text>(Inactive::Include);
}

void PlayerNickname::OnStart() {
    // A name given in the frame the character was made stays.
    if (!_isNicknameSet)
        GenerateNickname();
}

void PlayerNickname::GenerateNickname() {
    Text* label = textMesh;
    if (!label)
        return;
    _isNicknameSet = true;
    label->text = ComposeNickname(Random());
}

void PlayerNickname::SetNickname(const std::string& nickname) {
    // Set even when there is no label, so that OnStart does not make up a name after one was
    // given.
    _isNicknameSet = true;
    if (Text* label = textMesh)
        label->text = nickname;
}

std::string PlayerNickname::CurrentNickname() const {
    const Text* label = textMesh;
    return label ? label->text : std::string{};
}

std::string PlayerNickname::ComposeNickname(RandomGenerator& random) {
    std::string name{random.Pick(Nicknames)};
    const float roll = random.Value();
    if (roll > DigitRunChance) {
        // The upper bound is exclusive, hence the + 1. Digits are drawn one by one, so a run such
        // as 0042 can occur.
        const int digits = random.Int(1, LongestDigitRun + 1);
        for (int i = 0; i < digits; ++i)
            name += char('0' + random.Int(0, 10));
    } else if (roll > NumberSuffixChance) {
        name += std::to_string(random.Pick(NumberSuffixes));
    }
    return name;
}

} // namespace UI
