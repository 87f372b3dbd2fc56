/*
 * Packs records into one byte string and unpacks them again in the same order. Each append method
 * first computes the exact size of its record, grows the string once and then fills the new space
 * through a moving pointer. Records walks the bytes with a Reader, which trusts them to follow the
 * layout, so the writing and the reading side must change together. Reading leaves the buffer as
 * it was; emptying it is up to the caller.
 */
#include "engine/services/AnalyticsRecordBuffer.h"

#include <cassert>
#include <cstring>
#include <type_traits>

namespace Engine {

namespace {

// Layout: kind (1 byte); for an event its time (8), name, parameter count (4) and each parameter as
// type (1), name and value (a text, or 8 bytes of a number); otherwise a name and a value. A text is its
// length (4) and its bytes. Numbers are in the machine's own order: the buffer never leaves the process.
enum class ValueType : std::uint8_t { Text = 0, Double = 1, Integer = 2 };

// The length prefix counts too: "start" takes 4 + 5 = 9 bytes.
constexpr std::size_t TextSize(std::string_view text) {
    return sizeof(std::uint32_t) + text.size();
}

template <class T>
char* Put(char* at, T value) {
    static_assert(std::is_trivially_copyable_v<T>);
    // Fields follow each other without padding, so an address may be unaligned for T; memcpy copes
    // with that where a cast pointer would not.
    std::memcpy(at, &value, sizeof value);
    return at + sizeof value;
}

char* PutText(char* at, std::string_view text) {
    // The length is stored in 32 bits, so a text must be shorter than 4 GiB.
    at = Put(at, static_cast<std::uint32_t>(text.size()));
    std::memcpy(at, text.data(), text.size());
    return at + text.size();
}

// Must match PutParameter byte for byte. Both number types take 8 bytes, so an integer named
// "level" needs 1 + 9 + 8 = 18.
std::size_t ParameterSize(const AnalyticsParameter& parameter) {
    const auto* text = std::get_if<std::string>(&parameter.value);
    return 1 + TextSize(parameter.name) + (text != nullptr ? TextSize(*text) : sizeof(std::int64_t));
}

char* PutParameter(char* at, const AnalyticsParameter& parameter) {
    if (const auto* text = std::get_if<std::string>(&parameter.value)) {
        at = Put(at, ValueType::Text);
        at = PutText(at, parameter.name);
        return PutText(at, *text);
    }
    if (const auto* number = std::get_if<double>(&parameter.value)) {
        at = Put(at, ValueType::Double);
        at = PutText(at, parameter.name);
        return Put(at, *number);
    }
    at = Put(at, ValueType::Integer);
    at = PutText(at, parameter.name);
    return Put(at, std::get<std::int64_t>(parameter.value));
}

// Reads the fields front to back. Its bounds are checked by assert alone, so it is meant only for
// bytes the append methods wrote, asked for in the order they were written.
class Reader {
public:
    explicit Reader(std::string_view bytes) : _bytes(bytes) {}

    [[nodiscard]] bool AtEnd() const { return _at == _bytes.size(); }

    template <class T>
    T Get() {
        assert(_at + sizeof(T) <= _bytes.size());
        T value;
        std::memcpy(&value, _bytes.data() + _at, sizeof value);
        _at += sizeof value;
        return value;
    }
    std::string GetText() {
        const auto size = Get<std::uint32_t>();
        assert(_at + size <= _bytes.size());
        std::string text(_bytes.substr(_at, size));
        _at += size;
        return text;
    }

private:
    std::string_view _bytes;
    std::size_t _at = 0;
};

} // namespace

void AnalyticsRecordBuffer::AppendEvent(std::int64_t timeMicros, std::string_view name,
                                        std::span<const AnalyticsParameter> parameters) {
    // An event named "start" without parameters takes 1 + 8 + 9 + 4 = 22 bytes.
    std::size_t size = 1 + sizeof timeMicros + TextSize(name) + sizeof(std::uint32_t);
    for (const AnalyticsParameter& parameter : parameters) {
        size += ParameterSize(parameter);
    }
    const std::size_t start = _bytes.size();
    _bytes.resize(start + size);
    // The pointer is taken after resize, which may move the string's memory; only the offset in
    // start survives that.
    char* at = _bytes.data() + start;
    at = Put(at, Kind::Event);
    at = Put(at, timeMicros);
    at = PutText(at, name);
    at = Put(at, static_cast<std::uint32_t>(parameters.size()));
    for (const AnalyticsParameter& parameter : parameters) {
        at = PutParameter(at, parameter);
    }
    // Fails in a debug build when the computed size and the bytes written differ, for instance
    // after a new field was added to only one of them.
    assert(at == _bytes.data() + _bytes.size());
}

void AnalyticsRecordBuffer::AppendUserProperty(std::string_view name, std::string_view value) {
    const std::size_t start = _bytes.size();
    _bytes.resize(start + 1 + TextSize(name) + TextSize(value));
    char* at = Put(_bytes.data() + start, Kind::UserProperty);
    at = PutText(at, name);
    PutText(at, value);
}

void AnalyticsRecordBuffer::AppendAppInstanceId(std::string_view id) {
    const std::size_t start = _bytes.size();
    _bytes.resize(start + 1 + TextSize(id));
    PutText(Put(_bytes.data() + start, Kind::AppInstanceId), id);
}

std::vector<AnalyticsRecordBuffer::Record> AnalyticsRecordBuffer::Records() const {
    std::vector<Record> records;
    Reader reader(_bytes);
    while (!reader.AtEnd()) {
        Record record;
        record.kind = reader.Get<Kind>();
        // Both other kinds begin with a text, kept in name; only a user property has a second one.
        // Reading it for an app-instance id would eat into the next record.
        if (record.kind != Kind::Event) {
            record.name = reader.GetText();
            if (record.kind == Kind::UserProperty) {
                record.value = reader.GetText();
            }
            records.push_back(std::move(record));
            continue;
        }
        record.timeMicros = reader.Get<std::int64_t>();
        record.name = reader.GetText();
        const auto count = reader.Get<std::uint32_t>();
        record.parameters.reserve(count);
        for (std::uint32_t i = 0; i < count; ++i) {
            const auto type = reader.Get<ValueType>();
            // The type comes before the name in the bytes but is needed only after it, so it is
            // read first and kept. The value stays empty until the type has chosen how to read it.
            AnalyticsParameter parameter{reader.GetText(), {}};
            if (type == ValueType::Text) {
                parameter.value = reader.GetText();
            } else if (type == ValueType::Double) {
                parameter.value = reader.Get<double>();
            } else {
                parameter.value = reader.Get<std::int64_t>();
            }
            record.parameters.push_back(std::move(parameter));
        }
        records.push_back(std::move(record));
    }
    return records;
}

} // namespace Engine
