/*
 * Loads an RSA private key from PEM text and signs RS256 tokens with it. The constructor is
 * private and FromPem checks the key's type before using it, so Sign can count on an RSA key. Sign
 * joins the encoded header and claims, signs exactly those bytes and appends the encoded
 * signature. Both clear OpenSSL's error queue before they report a failure of their own.
 */
#include "engine/services/JwtSigner.h"

#include "engine/services/Base64Url.h"

#include <nlohmann/json.hpp>
#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <vector>

namespace Engine {

namespace {

struct BioDeleter {
    void operator()(BIO* bio) const { BIO_free(bio); }
};
struct DigestDeleter {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

// Keys protected by a passphrase are refused rather than prompted for on the terminal.
int NoPassphrase(char* /*buffer*/, int /*size*/, int /*purpose*/, void* /*data*/) {
    return 0;
}

std::string Problem(std::string_view origin, std::string_view reason) {
    std::string message(origin);
    message += ": ";
    message += reason;
    return message;
}

} // namespace

void JwtSigner::KeyDeleter::operator()(evp_pkey_st* key) const {
    EVP_PKEY_free(key);
}

tl::expected<JwtSigner, std::string> JwtSigner::FromPem(std::string_view pem, std::string_view origin) {
    // The BIO reads the caller's bytes in place. The length is passed because a string_view need
    // not end in a zero byte.
    const std::unique_ptr<BIO, BioDeleter> bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
    std::unique_ptr<evp_pkey_st, KeyDeleter> key(
        bio ? PEM_read_bio_PrivateKey(bio.get(), nullptr, NoPassphrase, nullptr) : nullptr);
    // OpenSSL's queued reasons say nothing the caller needs; drop them so no later report picks them up.
    ERR_clear_error();
    if (!key) {
        return tl::unexpected(
            Problem(origin, "the field 'private_key' does not hold a readable PEM private key"));
    }
    // RSA-PSS keys carry a different id and are refused here, since RS256 uses PKCS #1 v1.5
    // padding.
    if (EVP_PKEY_get_base_id(key.get()) != EVP_PKEY_RSA) {
        return tl::unexpected(Problem(origin, "the field 'private_key' does not hold an RSA key"));
    }
    return JwtSigner(std::move(key));
}

tl::expected<std::string, std::string> JwtSigner::Sign(const JwtClaims& claims) const {
    const nlohmann::json body = {{"iss", claims.issuer},
                                 {"scope", claims.scope},
                                 {"aud", claims.audience},
                                 {"iat", claims.issuedAt},
                                 {"exp", claims.issuedAt + Lifetime}};
    std::string token = Base64Url::Encode(R"({"alg":"RS256","typ":"JWT"})");
    token += '.';
    token += Base64Url::Encode(body.dump());

    const std::unique_ptr<EVP_MD_CTX, DigestDeleter> context(EVP_MD_CTX_new());
    std::size_t length = 0;
    // This points into the token's own buffer, so nothing may be appended to the token until the
    // signing is done.
    const auto* const input = reinterpret_cast<const unsigned char*>(token.data());
    // The call without a buffer only asks for the largest signature size. If a step fails, the
    // later ones are skipped.
    bool signedOk = context &&
                    EVP_DigestSignInit(context.get(), nullptr, EVP_sha256(), nullptr, _key.get()) == 1 &&
                    EVP_DigestSign(context.get(), nullptr, &length, input, token.size()) == 1;
    std::vector<unsigned char> signature(length);
    // The second call signs and sets length to the bytes really written, which is why the encoding
    // below goes by length and not by the vector's size.
    signedOk = signedOk && EVP_DigestSign(context.get(), signature.data(), &length, input, token.size()) == 1;
    ERR_clear_error();
    if (!signedOk) {
        return tl::unexpected(std::string("the token request could not be signed"));
    }
    token += '.';
    token += Base64Url::Encode(std::string_view(reinterpret_cast<const char*>(signature.data()), length));
    return token;
}

} // namespace Engine
