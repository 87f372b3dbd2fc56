// Besides not crashing, hanging or allocating without bound, a stream a reader accepts must write back,
// and writing what was read back from that must give the same bytes again.

#include "engine/serialization/NrbfDecoder.h"
#include "engine/serialization/NrbfJson.h"
#include "engine/serialization/NrbfReader.h"
#include "engine/serialization/NrbfWriter.h"
#include "engine/serialization/Schema.h"
#include "game/Services/DataManagementService/ConfigContainers.h"
#include "game/Services/DataManagementService/DatabaseSchema.h"
#include "game/Services/DataManagementService/UserContainers.h"
#include "tests/fuzz/checks/ReaderChecks.h"
#include "tests/serialization/SampleSchema.h"

namespace ReaderChecks {

namespace {

using namespace Engine::Serialization;

const Schema& SampleSchema() {
    static Schema schema;
    static const bool registered = (Sample::Register(schema), true);
    (void)registered;
    return schema;
}

// The direct reader and writer stand in for the general ones: whatever the direct reader takes, the general
// reader takes too, with a value that writes the same bytes, and the two writers agree byte for byte.
template <typename T>
Broken SamePaths(const Schema& schema, std::span<const std::byte> bytes, std::string_view what) {
    const auto direct = schema.ReadDirect<T>(bytes);
    if (!direct) {
        return std::nullopt;
    }
    const auto general = schema.ReadGeneral<T>(bytes);
    if (!general) {
        return std::string(what) +
               " read directly is refused by the general reader: " + general.error().message;
    }
    const auto fromDirect = schema.WriteGeneral(*direct);
    const auto fromGeneral = schema.WriteGeneral(*general);
    if (!fromDirect || !fromGeneral || *fromDirect != *fromGeneral) {
        return std::string(what) + " reads otherwise directly than generally";
    }
    const auto written = schema.WriteDirect(*direct);
    if (!written || *written != *fromDirect) {
        return std::string(what) + " writes other bytes directly than generally";
    }
    return std::nullopt;
}

template <typename T>
Broken RoundTrip(const Schema& schema, const T& value, std::string_view what) {
    const auto once = schema.Write(value);
    if (!once) {
        return std::string(what) + " read but does not write: " + once.error().message;
    }
    const auto again = schema.Read<T>(*once);
    if (!again) {
        return std::string(what) + " written does not read back: " + again.error().message;
    }
    const auto twice = schema.Write(*again);
    if (!twice || *twice != *once) {
        return std::string(what) + " read back writes other bytes";
    }
    return std::nullopt;
}

// The game's databases as it loads them: the progress is sized to the levels and days it plays.
Broken Databases(std::span<const std::byte> bytes) {
    using namespace Services::DataManagementService;
    const Schema& schema = DatabaseSchema();
    if (auto broken = SamePaths<UserDatabase>(schema, bytes, "the saved progress")) {
        return broken;
    }
    if (auto broken = SamePaths<ConfigDatabase>(schema, bytes, "the configuration")) {
        return broken;
    }
    if (auto progress = schema.Read<UserDatabase>(bytes)) {
        progress->SetLevels(108);
        progress->SetDailyRewards(7);
        if (auto broken = RoundTrip(schema, *progress, "the saved progress")) {
            return broken;
        }
    }
    if (const auto config = schema.Read<ConfigDatabase>(bytes)) {
        return RoundTrip(schema, *config, "the configuration");
    }
    return std::nullopt;
}

Broken SampleObjects(std::span<const std::byte> bytes) {
    const Schema& schema = SampleSchema();
    if (auto broken = SamePaths<Sample::Store>(schema, bytes, "the sample store")) {
        return broken;
    }
    const NrbfReader reader(schema.Registry());
    const NrbfWriter writer(schema.Registry());
    const auto object = reader.Read(bytes);
    if (!object) {
        return std::nullopt;
    }
    (void)schema.FromObject<Sample::Store>(*object);
    (void)schema.FromObject<Sample::Stage>(*object);
    // What was read fits the registry, so it must write.
    const auto once = writer.Write(*object);
    if (!once) {
        return "an object read does not write: " + once.error().message;
    }
    const auto again = reader.Read(*once);
    if (!again) {
        return "an object written does not read back: " + again.error().message;
    }
    const auto twice = writer.Write(*again);
    if (!twice || *twice != *once) {
        return std::string("an object read back writes other bytes");
    }
    return std::nullopt;
}

} // namespace

Broken Nrbf(std::span<const std::byte> bytes) {
    if (const auto root = NrbfDecoder::Decode(bytes)) {
        (void)NrbfJson::ToJson(*root).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    }
    if (auto broken = Databases(bytes)) {
        return broken;
    }
    return SampleObjects(bytes);
}

} // namespace ReaderChecks
