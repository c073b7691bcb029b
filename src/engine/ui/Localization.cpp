/*
 * Keeps one table of texts per language and looks keys up at the moment of asking. Adding a table
 * raises OnChanged, which makes each watcher look its key up again.
 */
#include "engine/ui/Localization.h"

#include "engine/core/Screen.h"

namespace Engine {

void Localization::AddTable(const std::string& language, Table table) {
    Table& texts = _tables[language];
    for (auto& entry : table)
        texts.insert_or_assign(entry.first, std::move(entry.second));
    // Raised only once the texts are in, since watchers call Find from here.
    OnChanged.Raise();
}

const Localization::Table* Localization::TableFor(std::string_view language) const {
    const auto table = _tables.find(language);
    return table == _tables.end() ? nullptr : &table->second;
}

std::string Localization::Find(std::string_view key) const {
    const std::string_view language = Screen::Get().language;
    // A regional language falls back to its base one.
    const std::string_view base = language.substr(0, language.find_first_of("-_"));
    for (const std::string_view candidate : {language, base, std::string_view{"en"}})
        if (const Table* table = TableFor(candidate))
            if (const auto entry = table->find(key); entry != table->end())
                return entry->second;
    return {};
}

Subscription Localization::Watch(std::string key, std::function<void(const std::string&)> deliver) {
    const auto offer = [this, key = std::move(key), deliver = std::move(deliver)] {
        // An empty text counts as none, so a watcher keeps what it last received.
        if (std::string text = Find(key); !text.empty())
            deliver(text);
    };
    // Subscribing before the first offer means that a table added from within `deliver` is noticed
    // too.
    Subscription subscription = OnChanged.Subscribe(offer);
    offer();
    return subscription;
}

} // namespace Engine
