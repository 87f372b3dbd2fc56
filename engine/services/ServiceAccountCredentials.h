#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <tl/expected.hpp>

namespace Engine {

// A service account's key file: who signs (the account's e-mail), the private key it signs with, and
// where the signed assertion is exchanged for an access token. The key stays in this object's memory:
// no message, log line or file ever carries it, and it is wiped when the object goes.
class ServiceAccountCredentials {
public:
    // Errors name the file and the field, never a value read from the file.
    [[nodiscard]] static tl::expected<ServiceAccountCredentials, std::string>
    FromFile(const std::filesystem::path& path);
    [[nodiscard]] static tl::expected<ServiceAccountCredentials, std::string>
    FromJson(std::string_view json, std::string_view origin);

    ServiceAccountCredentials(const ServiceAccountCredentials&) = delete;
    ServiceAccountCredentials& operator=(const ServiceAccountCredentials&) = delete;
    ServiceAccountCredentials(ServiceAccountCredentials&& other) noexcept;
    ServiceAccountCredentials& operator=(ServiceAccountCredentials&& other) noexcept;
    ~ServiceAccountCredentials();

    [[nodiscard]] const std::string& ClientEmail() const { return _clientEmail; }
    [[nodiscard]] const std::string& TokenUri() const { return _tokenUri; }
    [[nodiscard]] const std::string& PrivateKeyPem() const { return _privateKeyPem; }
    // Where the credentials came from, for messages.
    [[nodiscard]] const std::string& Origin() const { return _origin; }

private:
    ServiceAccountCredentials() = default;
    void Wipe();

    std::string _clientEmail;
    std::string _tokenUri;
    std::string _privateKeyPem;
    std::string _origin;
};

} // namespace Engine
