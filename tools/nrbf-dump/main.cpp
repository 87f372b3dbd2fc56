// nrbf-dump FILE: prints an MS-NRBF stream as JSON on standard output. Nothing needs to be
// registered: classes, members, values and lists are shown as the stream records them. A file
// that is not a valid stream ends the program with status 1 and one line on standard error.

#include "engine/serialization/NrbfDecoder.h"
#include "engine/serialization/NrbfJson.h"

#include <cstddef>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 2 || std::string(argv[1]) == "--help") {
        std::cerr << "usage: nrbf-dump FILE\n";
        return argc == 2 ? 0 : 2;
    }
    const std::string path = argv[1];
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::cerr << "nrbf-dump: " << path << ": cannot open the file\n";
        return 1;
    }
    const std::vector<char> chars((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        std::cerr << "nrbf-dump: " << path << ": cannot read the file\n";
        return 1;
    }
    std::vector<std::byte> bytes(chars.size());
    for (std::size_t i = 0; i < chars.size(); ++i) {
        bytes[i] = static_cast<std::byte>(chars[i]);
    }
    const auto root = Engine::Serialization::NrbfDecoder::Decode(bytes);
    if (!root) {
        std::cerr << "nrbf-dump: " << path << ": " << root.error().ToString() << "\n";
        return 1;
    }
    // Strings are shown as recorded; bytes that are not UTF-8 become U+FFFD instead of failing.
    std::cout << Engine::Serialization::NrbfJson::ToJson(*root).dump(
                     2, ' ', false, nlohmann::ordered_json::error_handler_t::replace)
              << "\n";
    return 0;
}
