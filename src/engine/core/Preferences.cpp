/*
 * Holds the settings in a map that is read from a JSON file at construction and written back by
 * Save or the destructor. Changes only touch the map and mark it unsaved; Save does nothing
 * without that mark. Trouble with the file's content, found while loading or when a key is read as
 * the wrong type, goes through KeepAside, which copies the file before a later save can replace
 * it.
 */
#include "engine/core/Preferences.h"

#include "engine/core/Log.h"

#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <fstream>
#include <limits>

namespace Engine {
namespace {

namespace fs = std::filesystem;

std::error_code LastError() {
    return {errno, std::generic_category()};
}

std::error_code WriteAndSync(const fs::path& path, std::string_view text) {
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (file < 0)
        return LastError();

    std::error_code error;
    // write may take only part of the text or be interrupted by a signal, so it repeats with what
    // is left.
    while (!text.empty() && !error) {
        const ssize_t written = write(file, text.data(), text.size());
        if (written >= 0)
            text.remove_prefix(std::size_t(written));
        else if (errno != EINTR)
            error = LastError();
    }
    if (!error && fsync(file) != 0)
        error = LastError();
    // Closes the file on every path, but an earlier error takes precedence over one from close.
    if (close(file) != 0 && !error)
        error = LastError();
    return error;
}

/// Whenever the process dies, `path` holds either its old content or all of `text`.
std::error_code ReplaceFile(const fs::path& path, std::string_view text) {
    // The temporary file sits beside the target so that the rename stays within one file system
    // and replaces it in one step. The text is synced first, so the new name never refers to
    // half-written content.
    const fs::path temporary = fs::path{path} += ".tmp";
    std::error_code error = WriteAndSync(temporary, text);
    if (!error)
        fs::rename(temporary, path, error);
    if (error)
        unlink(temporary.c_str());
    return error;
}

// Compares as double before converting, since the conversion itself does not check the range.
// 3000000000 does not fit an int but fits a float, so Load stores it as a float.
template <class T>
bool FitsIn(const nlohmann::json& number) {
    return number.get<double>() >= std::numeric_limits<T>::lowest() &&
           number.get<double>() <= std::numeric_limits<T>::max();
}

} // namespace

Preferences::Preferences(fs::path file) : _file(std::move(file)) {
    Load();
}

Preferences::~Preferences() {
    // The app is closing: a save that throws here would end it without a word, and the old file is still sound.
    try {
        Save();
    } catch (const std::exception& error) {
        Log::Error("Could not save the preferences to {} on closing: {}", _file.string(), error.what());
    }
}

void Preferences::Load() {
    std::error_code ignored;
    if (!fs::is_regular_file(_file, ignored)) {
        Log::Warning("No preferences at {}; starting with the defaults", _file.string());
        return;
    }

    std::ifstream stream{_file};
    // With exceptions turned off, a syntax error yields a discarded value, which is not an object
    // and so takes the same path as a wrong top-level type.
    const auto stored = nlohmann::json::parse(stream, nullptr, false);
    if (!stored.is_object()) {
        KeepAside("the file is not a JSON object");
        return;
    }
    for (const auto& [key, value] : stored.items()) {
        if (value.is_string())
            _values[key] = value.get<std::string>();
        else if (value.is_number_integer() && FitsIn<int>(value))
            _values[key] = value.get<int>();
        else if (value.is_number() && FitsIn<float>(value))
            _values[key] = value.get<float>();
        else
            KeepAside(fmt::format("\"{}\" is neither a number nor a text", key));
    }
}

void Preferences::KeepAside(std::string_view problem) {
    const fs::path aside = fs::path{_file} += ".damaged";
    // Only the first copy counts: by the next problem the file may have been saved over.
    std::error_code error;
    if (!_isKeptAside)
        fs::copy_file(_file, aside, fs::copy_options::overwrite_existing, error);
    Log::Warning("Damaged preferences: {}. The defaults apply; {}", problem,
                 error ? "the file could not be kept: " + error.message() : "the file is kept as " + aside.string());
    // A failed copy leaves this false, so the next problem tries again; once a copy exists,
    // `error` stays empty and this stays true.
    _isKeptAside = !error;
    // Makes the next save write the file anew without the entries that were rejected.
    _isUnsaved = true;
}

template <class T>
T Preferences::Read(std::string_view key, T fallback) {
    const auto found = _values.find(key);
    if (found == _values.end())
        return fallback;
    if (const T* value = std::get_if<T>(&found->second))
        return *value;
    // A whole number is a valid float, so a stored 2 reads as 2.0. The reverse is refused: GetInt
    // on 2.5 counts as the wrong type.
    if constexpr (std::is_same_v<T, float>)
        if (const int* whole = std::get_if<int>(&found->second))
            return float(*whole);

    // Dropping the entry means the warning comes once; later reads find no key and return their
    // fallback quietly.
    _values.erase(found);
    KeepAside(fmt::format("\"{}\" has the wrong type", key));
    return fallback;
}

int Preferences::GetInt(std::string_view key, int fallback) {
    return Read(key, fallback);
}

float Preferences::GetFloat(std::string_view key, float fallback) {
    return Read(key, fallback);
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) {
    return Read(key, std::string{fallback});
}

// JSON cannot express infinity or not-a-number; they would be written as null, which Load rejects.
void Preferences::SetFloat(std::string_view key, float value) {
    if (std::isfinite(value))
        Set(key, value);
    else
        Log::Error("Preference \"{}\" cannot hold {}", key, value);
}

void Preferences::Set(std::string_view key, Value value) {
    _values.insert_or_assign(std::string{key}, std::move(value));
    _isUnsaved = true;
}

void Preferences::DeleteKey(std::string_view key) {
    // Deleting a key that is not there leaves nothing to save.
    _isUnsaved |= _values.erase(std::string{key}) > 0;
}

void Preferences::Save() {
    if (!_isUnsaved)
        return;
    auto stored = nlohmann::json::object();
    for (const auto& entry : _values)
        std::visit([&](const auto& value) { stored[entry.first] = value; }, entry.second);

    // Invalid UTF-8 in a text is replaced, where the default handler would throw and lose the
    // whole save.
    const std::string text = stored.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
    if (const std::error_code error = ReplaceFile(_file, text))
        Log::Error("Could not save the preferences to {}: {}", _file.string(), error.message());
    else
        _isUnsaved = false;
}

} // namespace Engine
