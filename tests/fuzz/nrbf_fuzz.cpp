// Feeds arbitrary bytes to the NRBF decoder and to the registered reader. Besides not crashing,
// hanging or allocating without bound, a stream the reader accepts must write back, and writing
// what was read back from that must give the same bytes again.

#include "engine/serialization/NrbfDecoder.h"
#include "engine/serialization/NrbfJson.h"
#include "engine/serialization/NrbfReader.h"
#include "engine/serialization/NrbfWriter.h"
#include "engine/serialization/Schema.h"
#include "tests/serialization/SampleSchema.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace {

const Engine::Serialization::Schema& SampleSchema() {
    static Engine::Serialization::Schema schema;
    static const bool registered = (Sample::Register(schema), true);
    (void)registered;
    return schema;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Engine::Serialization;
    const Schema& schema = SampleSchema();
    const std::span<const std::byte> bytes(reinterpret_cast<const std::byte*>(data), size);

    if (const auto root = NrbfDecoder::Decode(bytes)) {
        (void)NrbfJson::ToJson(*root).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    }

    const NrbfReader reader(schema.Registry());
    const NrbfWriter writer(schema.Registry());
    const auto object = reader.Read(bytes);
    if (!object) {
        return 0;
    }
    (void)schema.FromObject<Sample::Store>(*object);
    (void)schema.FromObject<Sample::Stage>(*object);
    const auto once = writer.Write(*object);
    if (!once) {
        __builtin_trap(); // what was read fits the registry, so it must write
    }
    const auto again = reader.Read(*once);
    if (!again) {
        __builtin_trap();
    }
    const auto twice = writer.Write(*again);
    if (!twice || *twice != *once) {
        __builtin_trap();
    }
    return 0;
}
