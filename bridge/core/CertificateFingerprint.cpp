#include "CertificateFingerprint.h"

#include "Settings/AtomicFile.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <memory>

namespace OrvelBridge {

std::optional<std::string> CertificateSha256(const std::string& certificatePem)
{
    if (certificatePem.empty())
        return std::nullopt;
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(
        BIO_new_mem_buf(certificatePem.data(), static_cast<int>(certificatePem.size())), &BIO_free);
    if (!bio)
        return std::nullopt;
    std::unique_ptr<X509, decltype(&X509_free)> certificate(
        PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr), &X509_free);
    if (!certificate)
        return std::nullopt;
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (X509_digest(certificate.get(), EVP_sha256(), digest, &length) != 1)
        return std::nullopt;
    static const char* const hex = "0123456789abcdef";
    std::string text;
    for (unsigned int i = 0; i < length; ++i) {
        text += hex[digest[i] >> 4];
        text += hex[digest[i] & 0xF];
    }
    return text;
}

bool WriteCertificateFingerprintFile(const std::string& certificatePem, const std::string& path, std::string* error)
{
    const std::optional<std::string> fingerprint = CertificateSha256(certificatePem);
    if (!fingerprint) {
        if (error)
            *error = "the server has no certificate";
        return false;
    }
    return Settings::WriteFileAtomically(path, *fingerprint + "\n", 0600, error);
}

} // namespace OrvelBridge
