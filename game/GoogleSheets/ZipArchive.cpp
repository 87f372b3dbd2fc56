/*
 * Wraps a libzip archive opened read-only over a caller's buffer and unpacks single parts into
 * strings. Open hands the libzip handle to a ZipArchive, whose Closer discards it at the end; Has
 * and Read then look parts up by exact name. Errors come back as texts that the callers place.
 */
#include "game/GoogleSheets/ZipArchive.h"

#include <array>
#include <zip.h>

namespace GoogleSheets {

namespace {

std::string Quoted(std::string_view part) {
    std::string text = "'";
    text += part;
    text += '\'';
    return text;
}

} // namespace

void ZipArchive::Closer::operator()(zip* archive) const {
    zip_discard(archive); // opened read-only: nothing to write back
}

tl::expected<ZipArchive, std::string> ZipArchive::Open(std::span<const std::byte> bytes) {
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to free the buffer, which remains the caller's. Once the open
    // succeeds, the source belongs to the archive and goes with it.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    zip* archive = source != nullptr ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    if (archive == nullptr) {
        // Copied into a string first, because the message may live inside `error` and go with
        // zip_error_fini.
        std::string reason = zip_error_strerror(&error);
        zip_error_fini(&error);
        if (source != nullptr) {
            zip_source_free(source); // not taken over by a failed open
        }
        return tl::unexpected(reason);
    }
    zip_error_fini(&error);
    return ZipArchive(archive);
}

bool ZipArchive::Has(std::string_view part) const {
    return zip_name_locate(_archive.get(), std::string(part).c_str(), 0) >= 0;
}

tl::expected<std::string, std::string> ZipArchive::Read(std::string_view part) const {
    // libzip wants a null-terminated name, which a string_view does not promise, hence the
    // temporary string.
    const zip_int64_t index = zip_name_locate(_archive.get(), std::string(part).c_str(), 0);
    if (index < 0) {
        return tl::unexpected("the workbook has no part " + Quoted(part));
    }
    zip_file_t* file = zip_fopen_index(_archive.get(), static_cast<zip_uint64_t>(index), 0);
    if (file == nullptr) {
        std::string reason = "cannot unpack the part ";
        reason += Quoted(part);
        reason += ": ";
        reason += zip_strerror(_archive.get());
        return tl::unexpected(reason);
    }
    // The sizes in the archive's directory are not trusted: reading stops at the cap whatever they say.
    std::string bytes;
    std::array<char, 65536> chunk{};
    for (;;) {
        const zip_int64_t got = zip_fread(file, chunk.data(), chunk.size());
        if (got < 0) {
            std::string reason = "the part ";
            reason += Quoted(part);
            reason += " is damaged: ";
            // The message belongs to the open file, so it is taken before zip_fclose.
            reason += zip_file_strerror(file);
            zip_fclose(file);
            return tl::unexpected(reason);
        }
        if (got == 0) {
            break;
        }
        // Checked before appending, so `bytes` never grows past the cap; a part of exactly
        // MaxPartBytes still passes.
        if (bytes.size() + static_cast<std::size_t>(got) > MaxPartBytes) {
            zip_fclose(file);
            std::string reason = "the part ";
            reason += Quoted(part);
            reason += " unpacks to more than ";
            reason += std::to_string(MaxPartBytes >> 20);
            reason += " MiB";
            return tl::unexpected(reason);
        }
        bytes.append(chunk.data(), static_cast<std::size_t>(got));
    }
    zip_fclose(file);
    return bytes;
}

} // namespace GoogleSheets
