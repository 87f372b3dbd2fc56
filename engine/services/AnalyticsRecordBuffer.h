#pragma once

#include "engine/services/IAnalyticsClient.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// What the game thread hands to the analytics worker, in the order it happened: events, user properties
// and app-instance ids, packed into one growing byte buffer. Appending copies the texts once and
// allocates only when the buffer grows, so that logging an event costs a frame about what copying its
// bytes costs; the worker unpacks the records at leisure.
class AnalyticsRecordBuffer {
public:
    enum class Kind : std::uint8_t { Event = 1, UserProperty = 2, AppInstanceId = 3 };

    struct Record {
        Kind kind = Kind::Event;
        std::int64_t timeMicros = 0;
        // The event's or the property's name; the app-instance id.
        std::string name;
        // The property's value.
        std::string value;
        std::vector<AnalyticsParameter> parameters;
    };

    void AppendEvent(std::int64_t timeMicros, std::string_view name,
                     std::span<const AnalyticsParameter> parameters);
    void AppendUserProperty(std::string_view name, std::string_view value);
    void AppendAppInstanceId(std::string_view id);

    [[nodiscard]] bool Empty() const { return _bytes.empty(); }
    [[nodiscard]] std::size_t Bytes() const { return _bytes.size(); }
    // Empties the buffer and keeps its memory for the next records.
    void Clear() { _bytes.clear(); }
    void Swap(AnalyticsRecordBuffer& other) noexcept { _bytes.swap(other._bytes); }

    [[nodiscard]] std::vector<Record> Records() const;

private:
    std::string _bytes;
};

} // namespace Engine
