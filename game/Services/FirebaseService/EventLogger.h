#pragma once

#include "engine/services/IAnalyticsClient.h"
#include "game/Services/FirebaseService/FirebaseEvents.h"
#include "game/Services/FirebaseService/FirebaseParams.h"
#include "game/Services/FirebaseService/ParamType.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Services::FirebaseService {

// One kind of analytics event: the parameters it carries, their types, and the values of its next firing.
// Values stay between firings; the service fills every registered parameter before each one.
class EventLogger {
public:
    static constexpr std::string_view LogKey = "<b>ANALITICS</b>";

    // The client outlives the logger; null when the game has none (the event is then only logged).
    EventLogger(FirebaseEvents eventName, Engine::IAnalyticsClient* client);

    // Registers a parameter of the event; registering one twice is an error (std::logic_error).
    EventLogger& Add(FirebaseParams parameter, ParamType type);
    // Sets a registered parameter from text: kept as text, or read as a number for a Double one
    // (std::invalid_argument when the text is no number). An unregistered parameter is ignored.
    EventLogger& AddParameter(FirebaseParams parameter, std::string_view text);
    // Sets a number value, registered or not.
    EventLogger& Add(FirebaseParams parameter, double number);

    // What the client receives: the text values, then the numbers, then the integers, each in the order
    // they were first set.
    [[nodiscard]] std::vector<Engine::AnalyticsParameter> GetParameters() const;
    EventLogger& FireLog(bool withDebug);
    void DebugLog() const;
    // Forgets the text and number values.
    void Reset();

    [[nodiscard]] std::string_view EventName() const { return _eventName; }
    [[nodiscard]] const std::vector<FirebaseParams>& ParamsList() const { return _paramsList; }

private:
    template <class T>
    using OrderedValues = std::vector<std::pair<std::string, T>>;

    std::string _eventName;
    Engine::IAnalyticsClient* _client;
    OrderedValues<std::string> _stringValues;
    OrderedValues<double> _doubleValues;
    OrderedValues<std::int64_t> _longValues;
    std::map<FirebaseParams, ParamType> _paramsTypes;
    std::vector<FirebaseParams> _paramsList;
};

} // namespace Services::FirebaseService
