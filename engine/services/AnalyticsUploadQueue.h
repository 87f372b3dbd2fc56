#pragma once

#include "engine/services/MeasurementProtocol.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <tl/expected.hpp>
#include <vector>

namespace Engine {

class AnalyticsDiagnostics;

// The checked events that wait for their upload, oldest first, kept in "upload-queue.json" of its folder so
// that they survive a quit, a crash or a start without network. The file is replaced whole and atomically,
// never written half. At most `maxEvents` wait: a new event beyond that drops the oldest, and the drops are
// counted (in the file too, across starts). A file that cannot be read as a queue is set aside, not
// trusted, and the queue starts empty. One thread uses it at a time.
class AnalyticsUploadQueue {
public:
    static constexpr std::string_view FileName = "upload-queue.json";

    AnalyticsUploadQueue(std::filesystem::path folder, std::size_t maxEvents);

    // Reads the file left by an earlier run; what it finds wrong goes to `diagnostics`.
    void Load(AnalyticsDiagnostics& diagnostics);
    [[nodiscard]] tl::expected<void, std::string> SaveIfChanged();

    [[nodiscard]] std::span<const AnalyticsEvent> Events() const { return _events; }
    [[nodiscard]] bool Empty() const { return _events.empty(); }
    // Returns how many of the oldest events made room for it.
    std::size_t Push(AnalyticsEvent event);
    void DropFront(std::size_t count);
    // Drops the events logged before `unixMicros`; returns how many.
    std::size_t DropOlderThan(std::int64_t unixMicros);
    // Events ever dropped for room.
    [[nodiscard]] std::uint64_t DroppedForRoom() const { return _droppedForRoom; }

    [[nodiscard]] const std::filesystem::path& FilePath() const { return _path; }

private:
    [[nodiscard]] tl::expected<void, std::string> Read(AnalyticsDiagnostics& diagnostics);

    std::filesystem::path _path;
    std::size_t _maxEvents;
    std::vector<AnalyticsEvent> _events;
    std::uint64_t _droppedForRoom = 0;
    bool _changed = false;
};

} // namespace Engine
