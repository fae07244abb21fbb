#pragma once

#include "ServerLog.h"

#include <asio/ssl/context.hpp>

#include <memory>
#include <string>
#include <string_view>

typedef struct x509_st X509;
typedef struct evp_pkey_st EVP_PKEY;

namespace BrimbleServer {

// The server's key and certificate, read once from its PEM text for the TLS
// context of every connection: reading the text again for each connection
// took more of the network thread than the rest of a handshake.
class TlsMaterial {
public:
    explicit TlsMaterial(std::string_view pem);
    ~TlsMaterial();
    TlsMaterial(const TlsMaterial&) = delete;
    TlsMaterial& operator=(const TlsMaterial&) = delete;

    X509* Certificate() const { return certificate_; }
    EVP_PKEY* Key() const { return key_; }
    // Why the certificate or the key could not be read; empty when both were.
    const std::string& Problem() const { return problem_; }

private:
    X509* certificate_ = nullptr;
    EVP_PKEY* key_ = nullptr;
    std::string problem_;
};

// The TLS ciphers offered below TLS 1.3.
extern const char* const CipherList;

// A new TLS context for one connection: SSL 3.0 and TLS 1.0 off, the key and
// certificate from `pem`, automatic DH parameters and CipherList. Failures are
// logged and the context is returned configured as far as it got (a context
// without a certificate fails its handshake).
std::shared_ptr<asio::ssl::context> MakeTlsContext(const TlsMaterial& material, ServerLog& log);
std::shared_ptr<asio::ssl::context> MakeTlsContext(std::string_view pem, ServerLog& log);

} // namespace BrimbleServer
