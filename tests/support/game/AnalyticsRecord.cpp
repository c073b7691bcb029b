/*
 * Reads a log of one JSON value per line and picks out design ids; a line that does not parse
 * throws.
 */
#include "support/game/AnalyticsRecord.h"

#include <fstream>

namespace Testing {

std::vector<nlohmann::json> ReadAnalytics(const std::filesystem::path& file) {
    std::vector<nlohmann::json> records;
    std::ifstream stream{file};
    for (std::string line; std::getline(stream, line);)
        records.push_back(nlohmann::json::parse(line));
    return records;
}

std::vector<std::string> DesignIds(const std::vector<nlohmann::json>& records) {
    std::vector<std::string> ids;
    for (const nlohmann::json& record : records)
        if (record.value("kind", "") == "design")
            ids.push_back(record.at("id").get<std::string>());
    return ids;
}

} // namespace Testing
