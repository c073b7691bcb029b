#pragma once

#include "engine/core/Event.h"
#include "engine/core/System.h"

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

    void AddTable(const std::string& language, Table table);
    /// The text in the Screen's language, else in English, else empty.
    std::string Find(std::string_view key) const;

private:
    std::map<std::string, Table, std::less<>> _tables;
};

} // namespace Engine
