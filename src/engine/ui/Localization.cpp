#include "engine/ui/Localization.h"

#include "engine/core/Screen.h"

namespace Engine {

void Localization::AddTable(const std::string& language, Table table) {
    _tables[language].merge(table);
    OnChanged.Raise();
}

std::string Localization::Find(std::string_view key) const {
    for (const std::string_view language : {std::string_view{Screen::Get().language}, std::string_view{"en"}})
        if (const auto table = _tables.find(language); table != _tables.end())
            if (const auto entry = table->second.find(key); entry != table->second.end())
                return entry->second;
    return {};
}

} // namespace Engine
