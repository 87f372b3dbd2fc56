#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace Engine {

// One named value of an analytics event: text, floating-point or integer.
struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, double, std::int64_t> value;
};

// What the game needs of an analytics client. Both calls return at once on the game's thread; delivery
// (the local log, an upload) is the client's business and never blocks a frame.
class IAnalyticsClient {
public:
    virtual ~IAnalyticsClient() = default;
    virtual void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) = 0;
    // Travels with every later event.
    virtual void SetUserProperty(std::string_view name, std::string_view value) = 0;
};

} // namespace Engine
