/*
 * Writes analytics events as JSON lines to a file in one folder and keeps one older file beside
 * it. Line makes the text, and Append writes it, opening the file on first use and calling Rotate
 * when the line would pass the limit. _size follows the file's length, so the limit is checked
 * without asking the file system for each line. Failures come back as texts; while no file is
 * open, the next Append tries Open again.
 */
#include "engine/services/AnalyticsEventLog.h"

#include "engine/core/DateTime.h"

#include <algorithm>
#include <cerrno>
#include <system_error>

namespace Engine {

namespace {

using Json = nlohmann::ordered_json;

std::string Failure(std::string_view what, const std::filesystem::path& path, int error) {
    return std::string(what) + " '" + path.string() +
           "': " + std::error_code(error, std::generic_category()).message();
}

} // namespace

AnalyticsEventLog::AnalyticsEventLog(std::filesystem::path folder, std::size_t maxBytes)
    : _folder(std::move(folder)), _maxBytes(maxBytes) {}

AnalyticsEventLog::~AnalyticsEventLog() {
    if (_file != nullptr) {
        std::fclose(_file);
    }
}

std::string AnalyticsEventLog::UtcText(std::int64_t unixMicros) {
    // A tick is a tenth of a microsecond, so 123,000 microseconds (123 ms) become 1,230,000 ticks
    // after the epoch. The clamp keeps the count between 0 and MaxTicks.
    const std::int64_t ticks =
        std::clamp<std::int64_t>(DateTime::UnixEpochTicks + unixMicros * 10, 0, DateTime::MaxTicks);
    const DateTime time(ticks);
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", time.Year(), time.Month(),
                  time.Day(), time.Hour(), time.Minute(), time.Second(), time.Millisecond());
    return text;
}

std::string AnalyticsEventLog::Line(const AnalyticsEvent& event, const Json& upload) {
    Json parameters = Json::object();
    for (const AnalyticsParameter& parameter : event.parameters) {
        // Each value keeps its own JSON type. A name given twice keeps its first place and takes
        // the last value; a double that is not finite is written as null.
        parameters[parameter.name] =
            std::visit([](const auto& value) { return Json(value); }, parameter.value);
    }
    Json userProperties = Json::object();
    for (const auto& [name, value] : event.userProperties) {
        userProperties[name] = value;
    }
    Json line = {{"time", UtcText(event.timeMicros)},
                 {"name", event.name},
                 {"parameters", std::move(parameters)},
                 {"userProperties", std::move(userProperties)}};
    if (!upload.is_null()) {
        line["upload"] = upload;
    }
    // The game's texts are its own; a byte that is no UTF-8 is shown as U+FFFD rather than lose the line.
    return line.dump(-1, ' ', false, Json::error_handler_t::replace);
}

tl::expected<void, std::string> AnalyticsEventLog::Open() {
    const std::filesystem::path path = _folder / FileName;
    std::error_code error;
    // A failure here is not reported by itself: fopen then fails too and gives the reason.
    std::filesystem::create_directories(_folder, error);
    _file = std::fopen(path.c_str(), "ab");
    if (_file == nullptr) {
        return tl::unexpected(Failure("cannot open", path, errno));
    }
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    _size = error ? 0 : static_cast<std::size_t>(size);
    // A line cut short when the game last stopped is closed off so that the next line stands alone.
    if (_size > 0) {
        // The append handle cannot read, so a second one looks at the last byte.
        std::FILE* reader = std::fopen(path.c_str(), "rb");
        bool open = false;
        if (reader != nullptr) {
            open = std::fseek(reader, -1, SEEK_END) == 0 && std::fgetc(reader) != '\n';
            std::fclose(reader);
        }
        if (open && std::fputc('\n', _file) != EOF) {
            ++_size;
        }
    }
    return {};
}

tl::expected<void, std::string> AnalyticsEventLog::Rotate() {
    std::fclose(_file);
    _file = nullptr;
    std::error_code error;
    // The file is closed first because some platforms refuse to rename an open one. If the rename
    // fails, Open continues the old file at its full size, so the next Append tries to rotate
    // again.
    std::filesystem::rename(_folder / FileName, _folder / PreviousFileName, error);
    auto opened = Open();
    if (error) {
        // The line still goes to the file, which then outgrows its limit: a lost event would be worse.
        return tl::unexpected("cannot rotate '" + (_folder / FileName).string() + "': " + error.message());
    }
    return opened;
}

tl::expected<void, std::string> AnalyticsEventLog::Append(std::string_view line) {
    if (_file == nullptr) {
        if (auto opened = Open(); !opened) {
            return opened;
        }
    }
    tl::expected<void, std::string> outcome;
    // The 1 is the line break: with a limit of 100 and 60 bytes written, a line of 39 still fits
    // and one of 40 rotates. An empty file is never rotated, so a line longer than the limit is
    // still written.
    if (_size > 0 && _size + line.size() + 1 > _maxBytes) {
        outcome = Rotate();
        // A failed rotation stops the line only when no file is open; otherwise the line is
        // written and the problem returned afterwards.
        if (_file == nullptr) {
            return outcome;
        }
    }
    if (std::fwrite(line.data(), 1, line.size(), _file) != line.size() || std::fputc('\n', _file) == EOF) {
        return tl::unexpected(Failure("cannot write", _folder / FileName, errno));
    }
    _size += line.size() + 1;
    return outcome;
}

tl::expected<void, std::string> AnalyticsEventLog::Flush() {
    if (_file != nullptr && std::fflush(_file) != 0) {
        return tl::unexpected(Failure("cannot write", _folder / FileName, errno));
    }
    return {};
}

} // namespace Engine
