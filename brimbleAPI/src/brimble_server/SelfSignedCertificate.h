#pragma once

#include <openssl/bio.h>

#include <memory>
#include <string_view>

namespace BrimbleServer {

struct BioDeleter {
    void operator()(BIO* bio) const { BIO_free(bio); }
};
using BioPointer = std::unique_ptr<BIO, BioDeleter>;

// Makes a new 2048-bit RSA key and a self-signed certificate for "localhost",
// valid for 365 days from now, and writes the key (unencrypted) and then the
// certificate as PEM into `store`. Returns false, having written nothing that
// a TLS context could use, when any step fails.
bool generateAndExportPemPrivateKey(BIO* store);

// The PEM text that `store` holds.
std::string_view PemText(BIO* store);

// The certificate block of `pem` (from its BEGIN CERTIFICATE line), or empty.
std::string_view CertificateBlock(std::string_view pem);

} // namespace BrimbleServer
