// Feeds arbitrary bytes to the analytics validation server's answer parser, and the same bytes to the
// upload's checks as an event's parameter value and a user property's value. Besides not crashing or
// hanging: every text that reaches the log is one line of valid UTF-8 within its bound, and every checked
// value is valid UTF-8 within the protocol's limit.

#include "engine/services/MeasurementProtocol.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

using Engine::MeasurementProtocol;

void RequireLogLine(const std::string& text) {
    const auto characters = MeasurementProtocol::CharacterCount(text);
    if (!characters || text.size() > 303) {
        __builtin_trap();
    }
    for (const char c : text) {
        if (static_cast<unsigned char>(c) < 0x20) {
            __builtin_trap();
        }
    }
}

void RequireWithin(const std::string& text, std::size_t limit) {
    const auto characters = MeasurementProtocol::CharacterCount(text);
    if (!characters || *characters > limit) {
        __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto answer = MeasurementProtocol::ParseValidationAnswer(text);
    if (answer) {
        for (const auto& message : *answer) {
            RequireLogLine(message.fieldPath);
            RequireLogLine(message.description);
            RequireLogLine(message.validationCode);
        }
    } else if (answer.error().empty()) {
        __builtin_trap();
    }

    const Engine::AnalyticsEvent event{0, "Korvane_TUTORIAL", {{"Korvane_step", std::string(text)}}, {}};
    const auto checked = MeasurementProtocol::CheckEvent(event);
    if (!checked.accepted || checked.accepted->parameters.size() > 1) {
        __builtin_trap();
    }
    for (const auto& parameter : checked.accepted->parameters) {
        RequireWithin(std::get<std::string>(parameter.value), MeasurementProtocol::MaxParameterValueLength);
    }
    const auto property = MeasurementProtocol::CheckUserProperty("Korvane_ComplexityBranch", text);
    if (property.accepted) {
        RequireWithin(property.accepted->second, MeasurementProtocol::MaxUserPropertyValueLength);
    }
    return 0;
}
