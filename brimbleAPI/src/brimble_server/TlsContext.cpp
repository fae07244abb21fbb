#include "TlsContext.h"

#include <openssl/pem.h>
#include <openssl/ssl.h>

#include <exception>
#include <string>

namespace BrimbleServer {

const char* const CipherList = "ECDHE-RSA-AES128-GCM-SHA256:ECDHE-ECDSA-AES128-GCM-SHA256:"
                               "ECDHE-RSA-AES256-GCM-SHA384:ECDHE-ECDSA-AES256-GCM-SHA384:"
                               "DHE-RSA-AES128-GCM-SHA256:DHE-DSS-AES128-GCM-SHA256:kEDH+AESGCM:"
                               "ECDHE-RSA-AES128-SHA256:ECDHE-ECDSA-AES128-SHA256:ECDHE-RSA-AES128-SHA:"
                               "ECDHE-ECDSA-AES128-SHA:ECDHE-RSA-AES256-SHA384:ECDHE-ECDSA-AES256-SHA384:"
                               "ECDHE-RSA-AES256-SHA:ECDHE-ECDSA-AES256-SHA:DHE-RSA-AES128-SHA256:"
                               "DHE-RSA-AES128-SHA:DHE-DSS-AES128-SHA256:DHE-RSA-AES256-SHA256:"
                               "DHE-DSS-AES256-SHA:DHE-RSA-AES256-SHA:!aNULL:!eNULL:!EXPORT:!DES:"
                               "!RC4:!3DES:!MD5:!PSK";

TlsMaterial::TlsMaterial(std::string_view pem)
{
    BIO* text = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
    if (text != nullptr) {
        // The key comes first in the text, the certificate behind it.
        key_ = PEM_read_bio_PrivateKey(text, nullptr, nullptr, nullptr);
        BIO_free(text);
    }
    text = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
    if (text != nullptr) {
        certificate_ = PEM_read_bio_X509(text, nullptr, nullptr, nullptr);
        BIO_free(text);
    }
    if (certificate_ == nullptr)
        problem_ = "no certificate in the server's PEM text";
    else if (key_ == nullptr)
        problem_ = "no private key in the server's PEM text";
}

TlsMaterial::~TlsMaterial()
{
    X509_free(certificate_);
    EVP_PKEY_free(key_);
}

std::shared_ptr<asio::ssl::context> MakeTlsContext(const TlsMaterial& material, ServerLog& log)
{
    auto context = std::make_shared<asio::ssl::context>(asio::ssl::context::sslv23);
    SSL_CTX* native = context->native_handle();
    context->set_options(SSL_OP_ALL | SSL_OP_NO_SSLv3 | SSL_OP_NO_TLSv1);
    if (!material.Problem().empty()) {
        log.Write(ServerLog::Level::Error, "Exception: " + material.Problem());
        return context;
    }
    if (SSL_CTX_use_certificate(native, material.Certificate()) != 1
        || SSL_CTX_use_PrivateKey(native, material.Key()) != 1) {
        log.Write(ServerLog::Level::Error, "Exception: the key or certificate was refused");
        return context;
    }
    // OpenSSL 3 refuses an empty DH parameter set; let it pick parameters
    // that match the key instead.
    SSL_CTX_set_dh_auto(native, 1);
    if (SSL_CTX_set_cipher_list(native, CipherList) != 1)
        log.Write(ServerLog::Level::Error, "Error setting cipher list");
    return context;
}

std::shared_ptr<asio::ssl::context> MakeTlsContext(std::string_view pem, ServerLog& log)
{
    return MakeTlsContext(TlsMaterial(pem), log);
}

} // namespace BrimbleServer
