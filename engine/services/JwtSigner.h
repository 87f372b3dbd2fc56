#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <tl/expected.hpp>

struct evp_pkey_st;

namespace Engine {

// What a service-account assertion states: who asks, for what access, of which token endpoint, and
// when (seconds since 1970, UTC). It is valid for an hour from then.
struct JwtClaims {
    std::string issuer;
    std::string scope;
    std::string audience;
    std::int64_t issuedAt = 0;
};

// Signs assertions with a service account's RSA key (RS256: RSA PKCS #1 v1.5 over SHA-256), giving
// the compact form header.claims.signature, each part base64url without padding.
class JwtSigner {
public:
    static constexpr std::int64_t Lifetime = 3600;

    // `origin` names where the key came from in the error; the key's text never appears in it.
    [[nodiscard]] static tl::expected<JwtSigner, std::string> FromPem(std::string_view pem,
                                                                      std::string_view origin);

    [[nodiscard]] tl::expected<std::string, std::string> Sign(const JwtClaims& claims) const;

private:
    struct KeyDeleter {
        void operator()(evp_pkey_st* key) const;
    };
    explicit JwtSigner(std::unique_ptr<evp_pkey_st, KeyDeleter> key) : _key(std::move(key)) {}

    std::unique_ptr<evp_pkey_st, KeyDeleter> _key;
};

} // namespace Engine
