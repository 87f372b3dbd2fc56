#pragma once

#include <arpa/inet.h>
#include <httplib.h>
#include <memory>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <string>
#include <string_view>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace TestSupport {

// An RSA key made for one test, standing in for a service account's key.
class TestRsaKey {
public:
    // Generates a new 2048-bit key per object, so a PEM or signature from one instance does not
    // match another.
    TestRsaKey() : _key(EVP_RSA_gen(2048), EVP_PKEY_free) {}

    [[nodiscard]] std::string PrivatePem() const {
        const std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), BIO_free);
        // The null cipher and password arguments leave the PEM unencrypted, so it can be loaded
        // without a passphrase.
        PEM_write_bio_PrivateKey(bio.get(), _key.get(), nullptr, nullptr, 0, nullptr, nullptr);
        char* data = nullptr;
        // data points into memory the BIO still owns, so the text is copied into a string before
        // bio is freed. The size is needed because that memory is not null-terminated.
        const long size = BIO_get_mem_data(bio.get(), &data);
        return std::string(data, static_cast<std::size_t>(size));
    }

    // A certificate for 127.0.0.1 signed by this key itself, which no certificate authority vouches for.
    [[nodiscard]] std::string SelfSignedCertificatePem() const {
        const std::unique_ptr<X509, decltype(&X509_free)> certificate(X509_new(), X509_free);
        ASN1_INTEGER_set(X509_get_serialNumber(certificate.get()), 1);
        // Validity runs from now to 3600 seconds later, so the certificate serves for one hour.
        X509_gmtime_adj(X509_getm_notBefore(certificate.get()), 0);
        X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 3600);
        X509_set_pubkey(certificate.get(), _key.get());
        // This name belongs to the certificate and is edited in place; freeing it here would free
        // it twice.
        X509_NAME* const name = X509_get_subject_name(certificate.get());
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        // Using the subject as issuer makes the certificate self-signed. It is set before
        // X509_sign because the signature covers the fields as they stand at that moment.
        X509_set_issuer_name(certificate.get(), name);
        X509_sign(certificate.get(), _key.get(), EVP_sha256());
        const std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), BIO_free);
        PEM_write_bio_X509(bio.get(), certificate.get());
        char* data = nullptr;
        const long size = BIO_get_mem_data(bio.get(), &data);
        return std::string(data, static_cast<std::size_t>(size));
    }

    [[nodiscard]] bool Verifies(std::string_view signedPart, std::string_view signature) const {
        const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(),
                                                                              EVP_MD_CTX_free);
        // Checks an RSA signature over SHA-256 with OpenSSL's default PKCS#1 v1.5 padding. The
        // comparison with 1 matters: errors can be negative, which would count as true in a plain
        // condition.
        return EVP_DigestVerifyInit(context.get(), nullptr, EVP_sha256(), nullptr, _key.get()) == 1 &&
               EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(signature.data()),
                                signature.size(), reinterpret_cast<const unsigned char*>(signedPart.data()),
                                signedPart.size()) == 1;
    }

private:
    // A unique_ptr with a function pointer as deleter has no default constructor, so the
    // initializer names the deleter.
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> _key{nullptr, EVP_PKEY_free};
};

// Serves `server` on a free port of 127.0.0.1 from a thread of its own until destroyed.
class ServerThread {
public:
    // Members are initialized in declaration order, so the port is bound before the thread starts
    // to listen on it. Moving _thread above _port would break that.
    explicit ServerThread(httplib::Server& server)
        : _server(server), _port(server.bind_to_any_port("127.0.0.1")),
          _thread([&server] { server.listen_after_bind(); }) {
        // The socket already queues connections; only stop() needs the loop to be running.
        while (!_server.is_running()) {
            std::this_thread::yield();
        }
    }
    ~ServerThread() {
        // stop() makes listen_after_bind return, which lets join finish. Destroying a thread that
        // is still joinable would end the process.
        _server.stop();
        _thread.join();
    }
    ServerThread(const ServerThread&) = delete;
    ServerThread& operator=(const ServerThread&) = delete;

    [[nodiscard]] int Port() const { return _port; }

private:
    httplib::Server& _server;
    int _port;
    std::thread _thread;
};

// A port on this machine that nothing listens on.
inline int ClosedPort() {
    // Port 0 in the zeroed address asks the system for a free port, and getsockname then reads
    // which one it chose. The socket never listens and is closed before the return.
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(socket);
    // The port is stored in network byte order, so it is converted before callers use it as a
    // number.
    return ntohs(address.sin_port);
}

} // namespace TestSupport
