#pragma once

#include "engine/services/MeasurementProtocol.h"

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <tl/expected.hpp>

namespace Engine {

// The local record of every analytics event: one JSON object a line, in "events.jsonl" of its folder,
// with the event's time (UTC), name, parameters and the user properties in force. When the file would
// grow past its limit it becomes "events.1.jsonl" (replacing the one before) and a new file starts, so
// the two together stay within twice the limit. Lines are appended whole; a line cut short by a crash
// is closed off by the next start, so every other line stays readable. One thread uses it at a time.
class AnalyticsEventLog {
public:
    static constexpr std::string_view FileName = "events.jsonl";
    static constexpr std::string_view PreviousFileName = "events.1.jsonl";

    AnalyticsEventLog(std::filesystem::path folder, std::size_t maxBytes);
    ~AnalyticsEventLog();
    AnalyticsEventLog(const AnalyticsEventLog&) = delete;
    AnalyticsEventLog& operator=(const AnalyticsEventLog&) = delete;

    // `upload`, when not null, says what the upload did with the event (refused it, changed it).
    [[nodiscard]] static std::string Line(const AnalyticsEvent& event, const nlohmann::ordered_json& upload);
    // "2026-03-05T07:04:09.123Z"
    [[nodiscard]] static std::string UtcText(std::int64_t unixMicros);

    // Appends one line (without its line break); it reaches the file at the latest with Flush.
    [[nodiscard]] tl::expected<void, std::string> Append(std::string_view line);
    [[nodiscard]] tl::expected<void, std::string> Flush();

private:
    [[nodiscard]] tl::expected<void, std::string> Open();
    [[nodiscard]] tl::expected<void, std::string> Rotate();

    std::filesystem::path _folder;
    std::size_t _maxBytes;
    std::FILE* _file = nullptr;
    std::size_t _size = 0;
};

} // namespace Engine
