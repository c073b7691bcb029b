#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace Testing {

/// The lines of an analytics log, each parsed; empty when the file does not exist.
std::vector<nlohmann::json> ReadAnalytics(const std::filesystem::path& file);

/// The ids of the design events among `records`, in order.
std::vector<std::string> DesignIds(const std::vector<nlohmann::json>& records);

} // namespace Testing
