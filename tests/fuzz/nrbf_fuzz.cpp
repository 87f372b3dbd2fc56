// libFuzzer's entry point for the NRBF readers (see checks/ReaderChecks.h).

#include "tests/fuzz/FuzzVerdict.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return FuzzVerdict(ReaderChecks::Nrbf(std::span(reinterpret_cast<const std::byte*>(data), size)));
}
