// Feeds arbitrary bytes to the remote-configuration fetch answer reader and to the reader of the kept
// values. Besides not crashing, an accepted answer stays within its bounds, and a kept file that is
// accepted writes back to a file that reads as the same values.

#include "engine/services/RemoteConfigProtocol.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

using namespace Engine::RemoteConfigProtocol;

bool Same(const Cache& a, const Cache& b) {
    return a.projectId == b.projectId && a.appId == b.appId && a.fetched == b.fetched &&
           (!a.fetched ||
            (a.fetchedAt == b.fetchedAt && a.templateVersion == b.templateVersion && a.etag == b.etag)) &&
           a.active == b.active;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto answer = ParseFetchAnswer(text);
    if (answer) {
        if (answer->entries.size() > MaxEntries || answer->templateVersion.size() > 40 ||
            FetchStateName(answer->state).empty()) {
            __builtin_trap();
        }
    } else if (answer.error().empty()) {
        __builtin_trap();
    }

    const auto cache = ParseCache(text);
    if (cache) {
        const auto again = ParseCache(ToJson(*cache));
        if (!again || !Same(*cache, *again)) {
            __builtin_trap();
        }
    }
    return 0;
}
