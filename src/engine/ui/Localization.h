#pragma once

#include "engine/core/Event.h"
#include "engine/core/System.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace Engine {

/// Texts by key, in the user's language.
class Localization final : public System<Localization> {
public:
    using Table = std::map<std::string, std::string, std::less<>>;

    /// Raised when a table has been added, so that whoever found no text can ask again.
    Event<> OnChanged;

    /// Adds texts for a language ("en", "ru"); a key that is already there takes the new text.
    void AddTable(const std::string& language, Table table);
    /// The text in the Screen's language (or, for "ru-RU", in "ru"), else in English, else empty.
    std::string Find(std::string_view key) const;

    /// Calls `deliver` with the text of `key` now, if there is one, and again after each change for as long as the
    /// subscription is held.
    [[nodiscard]] Subscription Watch(std::string key, std::function<void(const std::string&)> deliver);

private:
    const Table* TableFor(std::string_view language) const;

    std::map<std::string, Table, std::less<>> _tables;
};

} // namespace Engine
