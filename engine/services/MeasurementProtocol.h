#pragma once

#include "engine/services/IAnalyticsClient.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tl/expected.hpp>
#include <utility>
#include <vector>

namespace Engine {

// One event at its moment: microseconds since 1970 (UTC), its name and parameters, and the user
// properties in force when it was logged.
struct AnalyticsEvent {
    std::int64_t timeMicros = 0;
    std::string name;
    std::vector<AnalyticsParameter> parameters;
    std::vector<std::pair<std::string, std::string>> userProperties;
};

// The rules of the analytics upload protocol (collect requests of JSON events) as its public
// documentation states them, and the shapes of its requests and validation answers. Nothing here
// touches the network; every function is pure.
class MeasurementProtocol {
public:
    static constexpr std::size_t MaxEventsPerRequest = 25;
    static constexpr std::size_t MaxParametersPerEvent = 25;
    static constexpr std::size_t MaxUserProperties = 25;
    static constexpr std::size_t MaxEventNameLength = 40;
    static constexpr std::size_t MaxParameterNameLength = 40;
    static constexpr std::size_t MaxParameterValueLength = 100;
    static constexpr std::size_t MaxUserPropertyNameLength = 24;
    static constexpr std::size_t MaxUserPropertyValueLength = 36;
    // A request body must be smaller than 130 kB.
    static constexpr std::size_t MaxBodyBytes = 130'000;
    // The service takes events back-dated by at most 72 hours.
    static constexpr std::int64_t MaxEventAgeMicros = 72LL * 3600 * 1'000'000;

    // What a check made of an event or a user property: the form to send (none when refused), what was
    // changed on the way, and why it was refused.
    template <class T>
    struct Checked {
        std::optional<T> accepted;
        std::vector<std::string> changes;
        std::string refusal;
    };

    // The event as the service takes it. A name it would reject refuses the whole event; a parameter
    // with a name it would reject, a value that is no valid UTF-8 text or no finite number, and the
    // parameters beyond the 25th are left out; a text longer than 100 characters is cut to 100. A
    // parameter given twice keeps its last value. Every change is named. User properties pass through:
    // they are checked when they are set.
    [[nodiscard]] static Checked<AnalyticsEvent> CheckEvent(const AnalyticsEvent& event);
    // A user property as the service takes it: a name it would reject refuses it, a value longer than
    // 36 characters is cut.
    [[nodiscard]] static Checked<std::pair<std::string, std::string>>
    CheckUserProperty(std::string_view name, std::string_view value);

    // Who the events are about: a web data stream's client id, or an app stream's app-instance id.
    enum class Stream { Web, App };
    struct Identity {
        Stream stream = Stream::Web;
        std::string id;
    };

    struct Request {
        std::string body;
        std::size_t eventCount = 0;
    };
    // The request for the longest run of events from the front of `events` that one request may carry:
    // at most 25, all with the same user properties (a request has one set), a body under 130 kB.
    // `events` must not be empty and must hold checked events.
    [[nodiscard]] static Request NextRequest(std::span<const AnalyticsEvent> events,
                                             const Identity& identity);

    struct ValidationMessage {
        std::string fieldPath;
        std::string description;
        std::string validationCode;
    };
    // The validation server's answer: its messages (none when the request was valid), each text made one
    // printable line of at most 300 bytes. Anything else than the documented shape is an error.
    [[nodiscard]] static tl::expected<std::vector<ValidationMessage>, std::string>
    ParseValidationAnswer(std::string_view body);

    // The number of characters of a UTF-8 text; none when the text is not valid UTF-8.
    [[nodiscard]] static std::optional<std::size_t> CharacterCount(std::string_view text);
};

} // namespace Engine
