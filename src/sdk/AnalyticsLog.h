#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <mutex>

namespace Sdk {

/// The local record of what the analytics services were told: one JSON object a line, flushed as it is written. When
/// the file would outgrow RotationSize it becomes the ".1" file, replacing the one before, and a new file begins.
///
/// Any thread may write. A line that cannot be written is dropped with one warning in the log, never an exception.
class AnalyticsLog {
public:
    static constexpr std::uintmax_t RotationSize = 1024 * 1024;

    explicit AnalyticsLog(std::filesystem::path file);
    ~AnalyticsLog();
    AnalyticsLog(const AnalyticsLog&) = delete;
    AnalyticsLog& operator=(const AnalyticsLog&) = delete;

    const std::filesystem::path& File() const { return _file; }
    /// Where the file goes when it is rotated.
    std::filesystem::path RotatedFile() const;

    /// Appends `record` with the time it was written added as "time".
    void Write(nlohmann::json record);

private:
    bool OpenLocked();
    void RotateLocked();
    void FailLocked(const char* what);

    std::filesystem::path _file;
    std::mutex _mutex;
    std::FILE* _stream = nullptr;
    std::uintmax_t _size = 0;
    bool _hasWarned = false;
};

} // namespace Sdk
