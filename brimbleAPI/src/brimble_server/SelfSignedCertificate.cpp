#include "SelfSignedCertificate.h"

#include <ctime>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

namespace BrimbleServer {

namespace {

constexpr long ValiditySeconds = 31536000; // 365 days

struct KeyDeleter {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertificateDeleter {
    void operator()(X509* certificate) const { X509_free(certificate); }
};

} // namespace

bool generateAndExportPemPrivateKey(BIO* store)
{
    if (store == nullptr)
        return false;

    // EVP_RSA_gen uses the public exponent 65537.
    std::unique_ptr<EVP_PKEY, KeyDeleter> key(EVP_RSA_gen(2048));
    if (!key)
        return false;

    std::unique_ptr<X509, CertificateDeleter> certificate(X509_new());
    if (!certificate)
        return false;
    X509* x509 = certificate.get();
    // The serial number stays at its initial 0.
    if (X509_set_version(x509, 2) != 1 || X509_set_pubkey(x509, key.get()) != 1)
        return false;

    X509_NAME* name = X509_get_subject_name(x509);
    if (X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
            reinterpret_cast<const unsigned char*>("localhost"), -1, -1, 0) != 1)
        return false;
    if (X509_set_issuer_name(x509, name) != 1)
        return false;
    // Both ends from one clock reading, so the validity is exactly one year.
    std::time_t now = std::time(nullptr);
    if (X509_time_adj(X509_getm_notBefore(x509), 0, &now) == nullptr
        || X509_time_adj(X509_getm_notAfter(x509), ValiditySeconds, &now) == nullptr)
        return false;
    if (X509_sign(x509, key.get(), EVP_sha256()) <= 0)
        return false;

    if (PEM_write_bio_PrivateKey(store, key.get(), nullptr, nullptr, 0, nullptr, nullptr) != 1
        || PEM_write_bio_X509(store, x509) != 1) {
        // A half-written store would only hand the TLS set-up a broken text.
        (void)BIO_reset(store);
        return false;
    }
    return true;
}

std::string_view PemText(BIO* store)
{
    if (store == nullptr)
        return {};
    char* data = nullptr;
    const long length = BIO_get_mem_data(store, &data);
    if (length <= 0 || data == nullptr)
        return {};
    return {data, static_cast<std::size_t>(length)};
}

std::string_view CertificateBlock(std::string_view pem)
{
    const auto begin = pem.find("-----BEGIN CERTIFICATE-----");
    if (begin == std::string_view::npos)
        return {};
    return pem.substr(begin);
}

} // namespace BrimbleServer
