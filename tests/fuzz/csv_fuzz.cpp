// libFuzzer's entry point for the import's CSV reader (see checks/ReaderChecks.h).

#include "tests/fuzz/FuzzVerdict.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return FuzzVerdict(ReaderChecks::Csv(std::string_view(reinterpret_cast<const char*>(data), size)));
}
