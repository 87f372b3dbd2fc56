/*
 * Computes a content hash of a template and keeps it in a small text file next to the copy. HashOf
 * makes the text, Record writes it and Recorded reads it back, so a caller can compare the two
 * strings.
 */
#include "game/Services/DataManagementService/TemplateSource.h"

#include "engine/core/AtomicFile.h"

#include <cstdint>
#include <cstdio>

namespace Services::DataManagementService {

namespace {

constexpr std::string_view HashKind = "fnv1a64:";

// Takes off the newline that Record appends, so the text read back equals the hash written.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) {
        text.remove_suffix(1);
    }
    return text;
}

} // namespace

TemplateSource::TemplateSource(const std::filesystem::path& copy) : _path(copy.string() + ".source") {}

std::string TemplateSource::HashOf(std::span<const std::byte> bytes) {
    std::uint64_t hash = 14695981039346656037ULL;
    // The XOR comes before the multiply, which makes this FNV-1a, and the product wraps modulo
    // 2^64. Empty input keeps the start value and gives "fnv1a64:cbf29ce484222325".
    for (const std::byte b : bytes) {
        hash = (hash ^ static_cast<std::uint64_t>(b)) * 1099511628211ULL;
    }
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(hash));
    return std::string(HashKind) + digits;
}

std::optional<std::string> TemplateSource::Recorded() const {
    std::error_code error;
    // The error_code overload reports a failed check as false instead of throwing.
    if (!std::filesystem::is_regular_file(_path, error)) {
        return std::nullopt;
    }
    const auto text = Engine::ReadTextFile(_path);
    if (!text) {
        return std::nullopt;
    }
    return std::string(Trimmed(*text));
}

tl::expected<void, std::string> TemplateSource::Record(std::string_view hash) const {
    return Engine::WriteFileAtomically(_path, std::string(hash) + "\n");
}

} // namespace Services::DataManagementService
