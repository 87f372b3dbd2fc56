#pragma once

#include <cstddef>

namespace Engine::Serialization {

// Bounds a reader keeps on any input. The game's files are far below them (a configuration of a
// few hundred records is some ten thousand values, nested about a dozen deep).
struct ReaderLimits {
    // Nesting of objects and arrays from the root, counting each List as two (list and its items).
    std::size_t maxDepth = 64;
    // Members, array elements and nodes built, summed over the whole stream.
    std::size_t maxValues = 1'000'000;
    // String bytes built, counting every copy a repeated reference makes.
    std::size_t maxStringBytes = 16u << 20;
    // Length of the whole stream: more than the values and strings above can fill, so a caller may read no
    // more than this from a file before handing it over.
    std::size_t maxStreamBytes = 64u << 20;
};

} // namespace Engine::Serialization
