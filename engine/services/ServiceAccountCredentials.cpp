/*
 * Reads the e-mail, private key and token address out of a service-account key file, and
 * overwrites key memory when an object gives its key up. FromFile reads the text and hands it to
 * FromJson, which moves the three fields out of the parsed document through TextField. The move
 * operations and the destructor share Wipe, so a new way to replace or drop the key has to call it
 * too.
 */
#include "engine/services/ServiceAccountCredentials.h"

#include "engine/core/AtomicFile.h"

#include <nlohmann/json.hpp>
#include <openssl/crypto.h>

namespace Engine {

namespace {

std::string Problem(std::string_view origin, std::string_view reason) {
    std::string message(origin);
    message += ": ";
    message += reason;
    return message;
}

// A text field of the key file, or why it is unusable. The field's value is never quoted.
tl::expected<std::string, std::string> TextField(nlohmann::json& key, std::string_view origin,
                                                 const char* field) {
    const auto found = key.find(field);
    if (found == key.end()) {
        std::string reason = "the field '";
        reason += field;
        reason += "' is missing (a service-account key file holds it)";
        return tl::unexpected(Problem(origin, reason));
    }
    if (!found->is_string() || found->get_ref<const std::string&>().empty()) {
        std::string reason = "the field '";
        reason += field;
        reason += "' must be a non-empty text";
        return tl::unexpected(Problem(origin, reason));
    }
    // Moved out, so that the parsed document keeps no copy of the key.
    return std::move(found->get_ref<std::string&>());
}

} // namespace

tl::expected<ServiceAccountCredentials, std::string>
ServiceAccountCredentials::FromFile(const std::filesystem::path& path) {
    auto text = ReadTextFile(path);
    if (!text) {
        return tl::unexpected(Problem(path.string(), "cannot read the service-account key file"));
    }
    auto credentials = FromJson(*text, path.string());
    // The result is held first, so the file's text is overwritten on failure as well as on
    // success; unlike a plain memset, this call is not optimised away.
    OPENSSL_cleanse(text->data(), text->size());
    return credentials;
}

tl::expected<ServiceAccountCredentials, std::string>
ServiceAccountCredentials::FromJson(std::string_view json, std::string_view origin) {
    // Parsed without exceptions: a parse error's text quotes the bytes around the fault, which may be
    // part of the key.
    nlohmann::json key = nlohmann::json::parse(json, nullptr, false);
    if (key.is_discarded() || !key.is_object()) {
        return tl::unexpected(Problem(origin, "is not a JSON object (expected a service-account key file)"));
    }
    ServiceAccountCredentials credentials;
    credentials._origin = std::string(origin);
    // The order decides which problem is reported: a file lacking both client_email and token_uri
    // names client_email. If token_uri fails after the key was taken, the destructor of
    // credentials wipes it.
    for (const auto& [field, target] : {std::pair{"client_email", &credentials._clientEmail},
                                        std::pair{"private_key", &credentials._privateKeyPem},
                                        std::pair{"token_uri", &credentials._tokenUri}}) {
        auto value = TextField(key, origin, field);
        if (!value) {
            return tl::unexpected(value.error());
        }
        *target = std::move(*value);
    }
    return credentials;
}

ServiceAccountCredentials::ServiceAccountCredentials(ServiceAccountCredentials&& other) noexcept
    : _clientEmail(std::move(other._clientEmail)), _tokenUri(std::move(other._tokenUri)),
      _privateKeyPem(std::move(other._privateKeyPem)), _origin(std::move(other._origin)) {
    // A moved-from string is valid but its content is unspecified, so the source's key is emptied
    // explicitly.
    other.Wipe();
}

ServiceAccountCredentials& ServiceAccountCredentials::operator=(ServiceAccountCredentials&& other) noexcept {
    // Without this test, assigning an object to itself would wipe its own key.
    if (this != &other) {
        // The old key is overwritten before the assignment can release its buffer.
        Wipe();
        _clientEmail = std::move(other._clientEmail);
        _tokenUri = std::move(other._tokenUri);
        _privateKeyPem = std::move(other._privateKeyPem);
        _origin = std::move(other._origin);
        other.Wipe();
    }
    return *this;
}

ServiceAccountCredentials::~ServiceAccountCredentials() {
    Wipe();
}

void ServiceAccountCredentials::Wipe() {
    // Overwriting comes before clear, which sets the size to zero and would leave nothing to
    // cover.
    OPENSSL_cleanse(_privateKeyPem.data(), _privateKeyPem.size());
    _privateKeyPem.clear();
}

} // namespace Engine
