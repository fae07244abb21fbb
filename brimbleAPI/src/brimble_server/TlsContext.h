#pragma once

#include "ServerLog.h"

#include <asio/ssl/context.hpp>

#include <memory>
#include <string_view>

namespace BrimbleServer {

// The TLS ciphers offered below TLS 1.3.
extern const char* const CipherList;

// A new TLS context for one connection: SSL 3.0 and TLS 1.0 off, the key and
// certificate from `pem`, automatic DH parameters and CipherList. Failures are
// logged and the context is returned configured as far as it got (a context
// without a certificate fails its handshake).
std::shared_ptr<asio::ssl::context> MakeTlsContext(std::string_view pem, ServerLog& log);

} // namespace BrimbleServer
