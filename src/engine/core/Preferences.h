#pragma once

#include "engine/core/System.h"

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace Engine {

/// The key-value store that survives restarts: one JSON object in one file. Main thread only.
///
/// A file that cannot be understood is set aside with a warning and the defaults apply. A key that holds another type
/// than the one asked for reads as its default, with a warning, and a copy of the file is kept aside too.
class Preferences final : public System<Preferences> {
public:
    explicit Preferences(std::filesystem::path file);
    /// Saves what is unsaved.
    ~Preferences();

    bool HasKey(std::string_view key) const { return _values.contains(key); }
    int GetInt(std::string_view key, int fallback = 0);
    float GetFloat(std::string_view key, float fallback = 0);
    std::string GetString(std::string_view key, std::string_view fallback = {});

    void SetInt(std::string_view key, int value) { Set(key, value); }
    /// A value that is not finite is refused with an error in the log.
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string value) { Set(key, std::move(value)); }
    void DeleteKey(std::string_view key);

    /// Writes the file, all or nothing. A failure is logged and leaves the old file; the next save tries again.
    void Save();

private:
    using Value = std::variant<int, float, std::string>;

    void Load();
    void KeepAside(std::string_view problem);
    void Set(std::string_view key, Value value);
    template <class T>
    T Read(std::string_view key, T fallback);

    std::filesystem::path _file;
    std::map<std::string, Value, std::less<>> _values;
    bool _isUnsaved = false;
    bool _isKeptAside = false;
};

} // namespace Engine
