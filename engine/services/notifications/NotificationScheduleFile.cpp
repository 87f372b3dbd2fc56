/*
 * Converts the notification schedule to and from a JSON file in the data folder. Write turns each
 * pending notification into an object and replaces the file atomically. Read reverses this and
 * checks each field before using it, so damaged content comes back as an error text. A single bad
 * entry fails the whole read, and no partial schedule is returned.
 */
#include "engine/services/notifications/NotificationScheduleFile.h"

#include "engine/core/AtomicFile.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

namespace Engine::Notifications {

namespace {

// The repeat interval is stored in whole seconds, so 90.5 seconds is saved as 90. The keys must
// match those FromJson reads.
nlohmann::json ToJson(const ScheduledNotification& notification) {
    return {{"id", notification.id},
            {"title", notification.title},
            {"body", notification.body},
            {"time", notification.fireTime.ToString()},
            {"repeatSeconds", static_cast<std::int64_t>(notification.repeatInterval.TotalSeconds())}};
}

// Checks kinds and ranges before each conversion, because the JSON library throws when a value is
// of the wrong kind. The returned message is a fragment that Read prefixes with the file's path.
tl::expected<ScheduledNotification, std::string> FromJson(const nlohmann::json& entry) {
    const auto bad = [](const std::string& why) { return tl::make_unexpected("a notification " + why); };
    if (!entry.is_object() || !entry.contains("id") || !entry["id"].is_number_integer()) {
        return bad("without a whole-number id");
    }
    // Read as 64 bits first, so that an id such as 3000000000 is refused below instead of being
    // narrowed to a different id.
    const std::int64_t id = entry["id"].get<std::int64_t>();
    if (id < std::numeric_limits<std::int32_t>::min() || id > std::numeric_limits<std::int32_t>::max()) {
        return bad("id out of range");
    }
    for (const char* key : {"title", "body", "time"}) {
        if (!entry.contains(key) || !entry[key].is_string()) {
            return bad(std::string("without a text '") + key + "'");
        }
    }
    const auto time = DateTime::Parse(entry["time"].get<std::string>());
    if (!time) {
        return bad("with a bad time: " + time.error());
    }
    // An entry without this key does not repeat; zero is accepted and means the same.
    std::int64_t repeatSeconds = 0;
    if (entry.contains("repeatSeconds")) {
        // Up to a year: anything longer is no repeat a reminder would use, and keeps the arithmetic in range.
        if (!entry["repeatSeconds"].is_number_integer() || entry["repeatSeconds"].get<std::int64_t>() < 0 ||
            entry["repeatSeconds"].get<std::int64_t>() > 366LL * 24 * 3600) {
            return bad("with a bad repeat interval");
        }
        repeatSeconds = entry["repeatSeconds"].get<std::int64_t>();
    }
    ScheduledNotification notification;
    notification.id = static_cast<std::int32_t>(id);
    notification.title = entry["title"].get<std::string>();
    notification.body = entry["body"].get<std::string>();
    notification.fireTime = *time;
    // The limit checked above is 31,622,400 seconds, which bounds this product.
    notification.repeatInterval = TimeSpan(repeatSeconds * TimeSpan::TicksPerSecond);
    return notification;
}

} // namespace

// Returns the first match or null. The pointer leads into pending, so adding or removing
// notifications may invalidate it.
const ScheduledNotification* NotificationSchedule::Find(std::int32_t id) const {
    const auto found = std::find_if(pending.begin(), pending.end(),
                                    [id](const ScheduledNotification& n) { return n.id == id; });
    return found == pending.end() ? nullptr : &*found;
}

NotificationScheduleFile::NotificationScheduleFile(std::filesystem::path dataFolder)
    : _dataFolder(std::move(dataFolder)) {}

tl::expected<NotificationSchedule, std::string> NotificationScheduleFile::Read() const {
    std::error_code error;
    if (!std::filesystem::exists(Path(), error)) {
        return NotificationSchedule{};
    }
    const auto text = ReadTextFile(Path());
    if (!text) {
        return tl::make_unexpected(text.error());
    }
    // With exceptions turned off, malformed text yields a discarded value, which is not an object
    // and so fails the check below.
    const nlohmann::json document = nlohmann::json::parse(*text, nullptr, false);
    if (!document.is_object() || !document.contains("pending") || !document["pending"].is_array()) {
        return tl::make_unexpected(Path().string() + " is not a notification schedule");
    }
    NotificationSchedule schedule;
    // A file without the flag reads as not handed over.
    schedule.handedToTimers = document.value("handedToTimers", false);
    for (const auto& entry : document["pending"]) {
        auto notification = FromJson(entry);
        if (!notification) {
            return tl::make_unexpected(Path().string() + ": " + notification.error());
        }
        schedule.pending.push_back(std::move(*notification));
    }
    return schedule;
}

tl::expected<void, std::string> NotificationScheduleFile::Write(const NotificationSchedule& schedule) const {
    nlohmann::json pending = nlohmann::json::array();
    for (const auto& notification : schedule.pending) {
        pending.push_back(ToJson(notification));
    }
    const nlohmann::json document = {{"pending", pending}, {"handedToTimers", schedule.handedToTimers}};
    // The replace handler puts a substitution character where a title or body holds invalid UTF-8;
    // the default handler would throw and nothing would be saved.
    return WriteFileAtomically(Path(),
                               document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace));
}

} // namespace Engine::Notifications
