/*
 * Appends JSON records as lines to a file that the first write opens and that then stays open.
 * Write builds its line before it takes the mutex, while the methods ending in Locked rely on
 * their caller holding it, as they change the stream and the byte count. A null stream means
 * closed, and a write that finds it so tries to open the file again.
 */
#include "sdk/AnalyticsLog.h"

#include "engine/core/Log.h"

#include <fmt/chrono.h>
#include <nlohmann/json.hpp>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>

namespace Sdk {
namespace {

namespace fs = std::filesystem;

/// UTC, to the millisecond, so that lines from two runs sort by time.
std::string TimeStamp() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto milliseconds =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    return fmt::format("{:%Y-%m-%dT%H:%M:%S}.{:03}Z", utc, milliseconds);
}

} // namespace

AnalyticsLog::AnalyticsLog(fs::path file) : _file(std::move(file)) {}

AnalyticsLog::~AnalyticsLog() {
    if (_stream)
        std::fclose(_stream);
}

fs::path AnalyticsLog::RotatedFile() const {
    fs::path rotated = _file;
    // The new extension keeps the old one at its end: "a.jsonl" becomes "a.1.jsonl".
    rotated.replace_extension(".1" + _file.extension().string());
    return rotated;
}

void AnalyticsLog::Write(nlohmann::json record) {
    record["time"] = TimeStamp();
    // The replace handler substitutes invalid UTF-8, where the default one would throw.
    const std::string line = record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';

    const std::lock_guard lock{_mutex};
    if (!_stream && !OpenLocked())
        return;
    // An empty file takes a line of any length, so one longer than RotationSize is still written.
    // A line that brings the file to exactly 1048576 bytes still fits.
    if (_size > 0 && _size + line.size() > RotationSize) {
        RotateLocked();
        if (!_stream)
            return;
    }
    if (std::fwrite(line.data(), 1, line.size(), _stream) != line.size() || std::fflush(_stream) != 0) {
        FailLocked("write");
        return;
    }
    _size += line.size();
}

bool AnalyticsLog::OpenLocked() {
    std::error_code ignored;
    fs::create_directories(_file.parent_path(), ignored);
    _stream = std::fopen(_file.c_str(), "ab");
    if (!_stream) {
        FailLocked("open");
        return false;
    }
    const std::uintmax_t size = fs::file_size(_file, ignored);
    // What an earlier run left in the file counts towards the rotation; a size that cannot be read
    // counts as 0.
    _size = ignored ? 0 : size;
    return true;
}

void AnalyticsLog::RotateLocked() {
    std::fclose(std::exchange(_stream, nullptr));
    std::error_code error;
    fs::rename(_file, RotatedFile(), error);
    // After a failed rename the same file is opened again and grows past the limit, and the next
    // write tries to rotate once more.
    if (error)
        Engine::Log::Warning("Cannot rotate {}: {}", _file.string(), error.message());
    OpenLocked();
}

void AnalyticsLog::FailLocked(const char* what) {
    // Once is enough: the game goes on without its record rather than filling the log with the same line.
    if (!std::exchange(_hasWarned, true))
        Engine::Log::Warning("Cannot {} {}: {}; analytics are not recorded", what, _file.string(),
                             std::strerror(errno));
    if (_stream)
        std::fclose(std::exchange(_stream, nullptr));
}

} // namespace Sdk
