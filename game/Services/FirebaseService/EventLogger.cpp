/*
 * Gathers the values of one analytics event and passes them to the client, the debug log or both.
 * Registration decides which parameters can be set from text and whether that text is parsed as a
 * number. Text and numbers are kept in separate lists under the parameter's name, and firing only
 * reads them, so a later set replaces a value in place.
 */
#include "game/Services/FirebaseService/EventLogger.h"

#include "engine/core/Log.h"

#include <array>
#include <charconv>
#include <stdexcept>
#include <system_error>

namespace Services::FirebaseService {

namespace {

// Sets the value under name, keeping the place of a name already set.
template <class T>
void SetValue(std::vector<std::pair<std::string, T>>& values, std::string_view name, T value) {
    // A linear search over a vector keeps the order of first setting, which a sorted map would
    // lose: setting a, b and then a again leaves a in front.
    for (auto& [key, stored] : values) {
        if (key == name) {
            stored = std::move(value);
            return;
        }
    }
    values.emplace_back(std::string(name), std::move(value));
}

// The shortest text that reads back as the same number ("12", "0.5").
template <class T>
std::string NumberText(T value) {
    // The longest shortest-form double takes 24 characters and a 64-bit integer at most 20, so the
    // conversion cannot run out of room and its error code needs no check.
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return {buffer.data(), result.ptr};
}

double ParseNumber(std::string_view text, FirebaseParams parameter) {
    double number = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), number);
    // The error code catches text that does not start with a number or is out of range; the end
    // pointer catches leftovers. "12s" parses as 12 but stops at the s, so it is refused.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) {
        throw std::invalid_argument("The analytics parameter " + std::string(ToString(parameter)) +
                                    " takes a number, not \"" + std::string(text) + "\"");
    }
    return number;
}

} // namespace

EventLogger::EventLogger(FirebaseEvents eventName, Engine::IAnalyticsClient* client)
    : _eventName(ToString(eventName)), _client(client) {}

EventLogger& EventLogger::Add(FirebaseParams parameter, ParamType type) {
    // emplace leaves an existing entry alone and reports false, so a repeated parameter throws
    // before the list is touched and both containers stay in step. The list is kept beside the map
    // because it holds the order of registration.
    if (!_paramsTypes.emplace(parameter, type).second) {
        throw std::logic_error("The event " + _eventName + " has the parameter " +
                               std::string(ToString(parameter)) + " twice");
    }
    _paramsList.push_back(parameter);
    return *this;
}

EventLogger& EventLogger::AddParameter(FirebaseParams parameter, std::string_view text) {
    const auto registered = _paramsTypes.find(parameter);
    if (registered == _paramsTypes.end()) {
        return *this;
    }
    if (registered->second == ParamType::String) {
        SetValue(_stringValues, ToString(parameter), std::string(text));
    } else {
        SetValue(_doubleValues, ToString(parameter), ParseNumber(text, parameter));
    }
    return *this;
}

EventLogger& EventLogger::Add(FirebaseParams parameter, double number) {
    // Skips the registered type, so pass Double parameters only: a String one would end up in both
    // lists and be sent twice.
    SetValue(_doubleValues, ToString(parameter), number);
    return *this;
}

std::vector<Engine::AnalyticsParameter> EventLogger::GetParameters() const {
    std::vector<Engine::AnalyticsParameter> parameters;
    parameters.reserve(_stringValues.size() + _doubleValues.size() + _longValues.size());
    for (const auto& [name, value] : _stringValues) {
        parameters.push_back({name, value});
    }
    for (const auto& [name, value] : _doubleValues) {
        parameters.push_back({name, value});
    }
    for (const auto& [name, value] : _longValues) {
        parameters.push_back({name, value});
    }
    return parameters;
}

EventLogger& EventLogger::FireLog(bool withDebug) {
    // Without a client only the sending is skipped; the debug log below still works.
    if (_client != nullptr) {
        const std::vector<Engine::AnalyticsParameter> parameters = GetParameters();
        _client->LogEvent(_eventName, parameters);
    }
    if (withDebug) {
        DebugLog();
    }
    return *this;
}

void EventLogger::DebugLog() const {
    std::string text = _eventName + " : ";
    for (const auto& [name, value] : _stringValues) {
        text += " [" + name + " - " + value + "]";
    }
    for (const auto& [name, value] : _doubleValues) {
        text += " [" + name + " - " + NumberText(value) + "]";
    }
    for (const auto& [name, value] : _longValues) {
        text += " [" + name + " - " + NumberText(value) + "]";
    }
    Engine::Debug::Log(std::string(LogKey) + "\n" + text);
}

void EventLogger::Reset() {
    // The registrations stay, so the event can be filled again without new Add calls.
    _stringValues.clear();
    _doubleValues.clear();
}

} // namespace Services::FirebaseService
