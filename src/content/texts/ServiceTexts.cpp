/*
 * Holds the English and Russian wording for the ad, offline, age and privacy screens and adds both
 * tables to the shared Localization. A text is looked up by its key, so a key has to be spelled
 * alike in both tables.
 */
#include "content/screens/HouseAdScreens.h"
#include "engine/ui/Localization.h"

namespace Content {
namespace {

// Long texts are neighbouring literals that are joined without a gap, so the space before the
// break in consent_body has to stay.
Localization::Table English() {
    return {
        {"ad_tag", "AD"},
        {"house_ad_title", "Vantro Paint Pack"},
        {"house_ad_pitch", "Five fresh colours for your brush. Free for every hider, every match."},
        {"house_banner", "Paint Pack: new colours!"},
        {"reward_hint", "Stay until the timer ends to earn a charge."},
        {"reward_in", "Reward in"},
        {"reward_earned", "Charge earned!"},
        {"offline_title", "No internet"},
        {"offline_body", "The game waits until the connection is back."},
        {"retry", "Retry"},
        {"age_title", "How old are you?"},
        {"age_body", "We ask once, to show you the right ads."},
        {"age_under13", "Under 13"},
        {"age_13_15", "13 to 15"},
        {"age_16_17", "16 or 17"},
        {"age_18", "18 or over"},
        {"consent_title", "Your privacy"},
        {"consent_body", "Vantro shows ads to stay free. May we use data from this device to pick ads that suit "
                         "you? Either way, the game is the same."},
        {"consent_accept", "Accept"},
        {"consent_decline", "Decline"},
    };
}

// Holds the same keys as English(), so a text added to one needs its partner in the other. The
// wording is free rather than literal: house_ad_pitch leaves out the words about every match.
Localization::Table Russian() {
    return {
        {"ad_tag", "РЕКЛАМА"},
        {"house_ad_title", "Набор красок Vantro"},
        {"house_ad_pitch", "Пять новых цветов для кисти. Бесплатно для каждого, кто прячется."},
        {"house_banner", "Набор красок: новые цвета!"},
        {"reward_hint", "Дождитесь конца таймера, чтобы получить заряд."},
        {"reward_in", "Награда через"},
        {"reward_earned", "Заряд получен!"},
        {"offline_title", "Нет интернета"},
        {"offline_body", "Игра подождёт, пока связь не вернётся."},
        {"retry", "Повторить"},
        {"age_title", "Сколько вам лет?"},
        {"age_body", "Мы спросим один раз, чтобы показывать подходящую рекламу."},
        {"age_under13", "Меньше 13"},
        {"age_13_15", "13–15"},
        {"age_16_17", "16–17"},
        {"age_18", "18 и больше"},
        {"consent_title", "Ваши данные"},
        {"consent_body", "Vantro показывает рекламу, чтобы оставаться бесплатной. Можно ли подбирать рекламу по "
                         "данным с этого устройства? Игра от ответа не меняется."},
        {"consent_accept", "Согласен"},
        {"consent_decline", "Отказаться"},
    };
}

} // namespace

void AddServiceTexts() {
    Localization& localization = Localization::Get();
    // consent_title stands for both tables: if it is found, they are in already and a repeated
    // call ends here. Dropping or renaming the key would defeat the check.
    if (!localization.Find("consent_title").empty())
        return;
    // AddTextTables uses the same two language codes, so a key should not appear in both sets with
    // different texts.
    localization.AddTable("en", English());
    localization.AddTable("ru", Russian());
}

} // namespace Content
