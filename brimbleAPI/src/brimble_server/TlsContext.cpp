#include "TlsContext.h"

#include <asio/buffer.hpp>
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

std::shared_ptr<asio::ssl::context> MakeTlsContext(std::string_view pem, ServerLog& log)
{
    auto context = std::make_shared<asio::ssl::context>(asio::ssl::context::sslv23);
    try {
        context->set_options(SSL_OP_ALL | SSL_OP_NO_SSLv3 | SSL_OP_NO_TLSv1);
        const asio::const_buffer text(pem.data(), pem.size());
        context->use_certificate_chain(text);
        context->use_private_key(text, asio::ssl::context::pem);
        // OpenSSL 3 refuses an empty DH parameter set; let it pick parameters
        // that match the key instead.
        SSL_CTX_set_dh_auto(context->native_handle(), 1);
        if (SSL_CTX_set_cipher_list(context->native_handle(), CipherList) != 1)
            log.Write(ServerLog::Level::Error, "Error setting cipher list");
    } catch (const std::exception& e) {
        log.Write(ServerLog::Level::Error, std::string("Exception: ") + e.what());
    }
    return context;
}

} // namespace BrimbleServer
