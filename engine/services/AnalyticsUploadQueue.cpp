/*
 * Keeps checked events in memory and mirrors them in a JSON file. Load reads the file of an
 * earlier run through Read, which parses every event before it queues the first, so a damaged file
 * never leaves half a queue. Stored events pass the upload rules again and enter through Push, the
 * same way as new ones, so the size limit holds for both. Methods that alter the queue set
 * _changed, and SaveIfChanged writes the file only when it is set.
 */
#include "engine/services/AnalyticsUploadQueue.h"

#include "engine/core/AtomicFile.h"
#include "engine/core/DamagedFile.h"
#include "engine/services/AnalyticsDiagnostics.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <system_error>

namespace Engine {

namespace {

using Json = nlohmann::ordered_json;

// Read refuses a file with another number here, and Load then sets that file aside. A change to
// the stored form that older files do not fit needs a new number.
constexpr int FormatVersion = 1;

// Writes the four keys that EventOf looks for; a key renamed in one must be renamed in the other.
// The time stays in microseconds, unlike the readable text in the event log.
Json EventJson(const AnalyticsEvent& event) {
    Json params = Json::object();
    for (const AnalyticsParameter& parameter : event.parameters) {
        params[parameter.name] = std::visit([](const auto& value) { return Json(value); }, parameter.value);
    }
    Json properties = Json::object();
    for (const auto& [name, value] : event.userProperties) {
        properties[name] = value;
    }
    return Json{{"time", event.timeMicros},
                {"name", event.name},
                {"params", std::move(params)},
                {"userProperties", std::move(properties)}};
}

// Any error returned here makes Read refuse the whole file, not just this event.
tl::expected<AnalyticsEvent, std::string> EventOf(const Json& item) {
    const auto bad = [](std::string why) { return tl::unexpected("an event " + std::move(why)); };
    if (!item.is_object()) {
        return bad("is not an object");
    }
    const auto time = item.find("time");
    const auto name = item.find("name");
    const auto params = item.find("params");
    const auto properties = item.find("userProperties");
    // Each key is compared with end() before its iterator is used, as a missing key has no value
    // to look at.
    if (time == item.end() || !time->is_number_integer() || name == item.end() || !name->is_string() ||
        params == item.end() || !params->is_object() || properties == item.end() ||
        !properties->is_object()) {
        return bad("lacks its time, name, parameters or user properties");
    }
    AnalyticsEvent event{time->get<std::int64_t>(), name->get<std::string>(), {}, {}};
    for (const auto& [key, value] : params->items()) {
        if (value.is_string()) {
            event.parameters.push_back({key, value.get<std::string>()});
        } else if (value.is_number_integer() && !value.is_number_unsigned()) {
            event.parameters.push_back({key, value.get<std::int64_t>()});
        } else if (value.is_number_float()) {
            event.parameters.push_back({key, value.get<double>()});
        } else {
            return bad("has a parameter that is neither a text nor a number");
        }
    }
    for (const auto& [key, value] : properties->items()) {
        if (!value.is_string()) {
            return bad("has a user property that is not a text");
        }
        event.userProperties.emplace_back(key, value.get<std::string>());
    }
    return event;
}

// The event as the upload would have made it: a file edited by hand cannot carry more than the rules allow.
std::optional<AnalyticsEvent> Rechecked(const AnalyticsEvent& stored, AnalyticsDiagnostics& diagnostics) {
    auto checked = MeasurementProtocol::CheckEvent(stored);
    for (const std::string& change : checked.changes) {
        diagnostics.Warning("a queued " + stored.name + " event was changed: " + change);
    }
    // The changes are reported before this test, so a refused event may leave several warnings.
    if (!checked.accepted) {
        diagnostics.Warning("a queued event was dropped: " + checked.refusal);
        return std::nullopt;
    }
    std::vector<std::pair<std::string, std::string>> properties;
    for (const auto& [name, value] : stored.userProperties) {
        auto property = MeasurementProtocol::CheckUserProperty(name, value);
        // The first properties that pass are kept, up to the maximum; a refused one takes up no
        // place. Refused and surplus ones get the same warning.
        if (property.accepted && properties.size() < MeasurementProtocol::MaxUserProperties) {
            properties.push_back(std::move(*property.accepted));
        } else {
            diagnostics.Warning("a queued " + stored.name + " event lost its user property '" + name + "'");
        }
    }
    // The event's properties are replaced by the list checked here, one by one, whatever
    // CheckEvent left in them.
    checked.accepted->userProperties = std::move(properties);
    return std::move(checked.accepted);
}

} // namespace

// A limit of 0 is raised to 1, so that Push always has room for the event it is given.
AnalyticsUploadQueue::AnalyticsUploadQueue(std::filesystem::path folder, std::size_t maxEvents)
    : _path(std::move(folder) / FileName), _maxEvents(std::max<std::size_t>(maxEvents, 1)) {}

void AnalyticsUploadQueue::Load(AnalyticsDiagnostics& diagnostics) {
    std::error_code error;
    // No file is the normal first start and gives no message. symlink_status does not follow
    // links, so a link to a missing target counts as present and goes on to Read, as does a path
    // whose status cannot be found out.
    if (std::filesystem::symlink_status(_path, error).type() == std::filesystem::file_type::not_found) {
        return;
    }
    const auto read = Read(diagnostics);
    if (read) {
        return;
    }
    _events.clear();
    const auto aside = SetDamagedFileAside(_path);
    if (!aside) {
        diagnostics.Error("the offline queue '" + _path.string() + "' is damaged (" + read.error() +
                          ") and could not be set aside (" + aside.error() +
                          "); starting with an empty queue");
        // The damaged file is still in place, so the queue is marked changed: the next
        // SaveIfChanged replaces it even if no event arrives.
        _changed = true;
        return;
    }
    diagnostics.Warning("the offline queue '" + _path.string() + "' is damaged (" + read.error() +
                        "); moved to '" + aside->string() + "', starting with an empty queue");
}

tl::expected<void, std::string> AnalyticsUploadQueue::Read(AnalyticsDiagnostics& diagnostics) {
    const auto text = ReadTextFile(_path);
    if (!text) {
        return tl::unexpected(text.error());
    }
    // With false as the last argument a syntax error gives a discarded value instead of an
    // exception.
    const Json document = Json::parse(*text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        return tl::unexpected(std::string("the file is not a JSON object"));
    }
    const auto version = document.find("version");
    const auto dropped = document.find("dropped");
    const auto events = document.find("events");
    if (version == document.end() || *version != FormatVersion) {
        return tl::unexpected(std::string("the file has no known version"));
    }
    // "dropped" may be missing and then counts as 0, but when present it must be an unsigned
    // number, which is how SaveIfChanged writes it.
    if (events == document.end() || !events->is_array() ||
        (dropped != document.end() && !dropped->is_number_unsigned())) {
        return tl::unexpected(std::string("the file holds no list of events"));
    }
    std::vector<AnalyticsEvent> stored;
    for (const Json& item : *events) {
        auto event = EventOf(item);
        if (!event) {
            return tl::unexpected(event.error());
        }
        stored.push_back(std::move(*event));
    }
    // Set before the loop because Push adds to it. With a limit of 3, five valid stored events and
    // a stored count of 10, the two oldest go and the count becomes 12.
    _droppedForRoom = dropped != document.end() ? dropped->get<std::uint64_t>() : 0;
    std::size_t droppedNow = 0;
    for (const AnalyticsEvent& event : stored) {
        if (auto checked = Rechecked(event, diagnostics)) {
            droppedNow += Push(std::move(*checked));
        }
    }
    if (droppedNow > 0) {
        diagnostics.Warning("the offline queue holds at most " + std::to_string(_maxEvents) +
                            " events: the oldest " + std::to_string(droppedNow) +
                            " of the stored ones were dropped");
    }
    // When every stored event was refused, Push never ran; the difference in size then marks the
    // queue changed, so that the refused events leave the file too.
    _changed = _changed || _events.size() != stored.size();
    return {};
}

std::size_t AnalyticsUploadQueue::Push(AnalyticsEvent event) {
    std::size_t dropped = 0;
    if (_events.size() >= _maxEvents) {
        // Room is made for the new event as well: with 3 of 3 waiting, 3 - 3 + 1 = 1 is dropped.
        dropped = _events.size() - _maxEvents + 1;
        _events.erase(_events.begin(), _events.begin() + static_cast<std::ptrdiff_t>(dropped));
        _droppedForRoom += dropped;
    }
    _events.push_back(std::move(event));
    _changed = true;
    return dropped;
}

void AnalyticsUploadQueue::DropFront(std::size_t count) {
    // A count beyond the end empties the queue; without the limit the erase would run past it.
    count = std::min(count, _events.size());
    _events.erase(_events.begin(), _events.begin() + static_cast<std::ptrdiff_t>(count));
    _changed = _changed || count > 0;
}

std::size_t AnalyticsUploadQueue::DropOlderThan(std::int64_t unixMicros) {
    const auto before = _events.size();
    // The whole queue is searched, as times need not rise from front to back. An event at exactly
    // unixMicros stays, and these drops do not count in _droppedForRoom.
    std::erase_if(_events,
                  [unixMicros](const AnalyticsEvent& event) { return event.timeMicros < unixMicros; });
    const std::size_t dropped = before - _events.size();
    _changed = _changed || dropped > 0;
    return dropped;
}

tl::expected<void, std::string> AnalyticsUploadQueue::SaveIfChanged() {
    if (!_changed) {
        return {};
    }
    Json events = Json::array();
    for (const AnalyticsEvent& event : _events) {
        events.push_back(EventJson(event));
    }
    const Json document = {
        {"version", FormatVersion}, {"dropped", _droppedForRoom}, {"events", std::move(events)}};
    std::error_code error;
    // The error is left aside: if the folder is missing, the write below fails and reports it.
    std::filesystem::create_directories(_path.parent_path(), error);
    // By default dump throws on a text that is not valid UTF-8; replacing the bad bytes lets the
    // rest of the queue be saved.
    auto written = WriteFileAtomically(_path, document.dump(-1, ' ', false, Json::error_handler_t::replace));
    // A failed write leaves the mark set, so the next call tries again with the events of that
    // moment.
    _changed = !written;
    return written;
}

} // namespace Engine
