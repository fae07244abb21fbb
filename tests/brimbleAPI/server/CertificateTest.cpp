#include "SelfSignedCertificate.h"
#include "ServerLog.h"
#include "TlsContext.h"
#include "WebsocketServer.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/objects.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace {

struct X509Deleter {
    void operator()(X509* x) const { X509_free(x); }
};
using CertificatePointer = std::unique_ptr<X509, X509Deleter>;

CertificatePointer ReadCertificate(const std::string& pem)
{
    BrimbleServer::BioPointer bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
    return CertificatePointer(PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr));
}

std::string CommonName(X509_NAME* name)
{
    char text[256] = {};
    X509_NAME_get_text_by_NID(name, NID_commonName, text, sizeof text);
    return text;
}

std::string PublicKeyPem(X509* certificate)
{
    BrimbleServer::BioPointer bio(BIO_new(BIO_s_mem()));
    PEM_write_bio_PUBKEY(bio.get(), X509_get0_pubkey(certificate));
    return std::string(BrimbleServer::PemText(bio.get()));
}

TEST(Certificate, SelfSignedForLocalhostForOneYear)
{
    const std::time_t before = std::time(nullptr);
    WebsocketServer server;
    EXPECT_TRUE(server.certificatePem().empty());
    server.init();
    const std::string pem = server.certificatePem();
    ASSERT_EQ(pem.rfind("-----BEGIN CERTIFICATE-----", 0), 0u) << "only the certificate, never the key";
    EXPECT_EQ(pem.find("PRIVATE KEY"), std::string::npos);

    CertificatePointer certificate = ReadCertificate(pem);
    ASSERT_TRUE(certificate);
    X509* x = certificate.get();
    EXPECT_EQ(X509_get_version(x), 2);
    EXPECT_EQ(CommonName(X509_get_subject_name(x)), "localhost");
    EXPECT_EQ(CommonName(X509_get_issuer_name(x)), "localhost");
    EXPECT_EQ(X509_get_signature_nid(x), NID_sha256WithRSAEncryption);
    EXPECT_EQ(EVP_PKEY_get_base_id(X509_get0_pubkey(x)), EVP_PKEY_RSA);
    EXPECT_EQ(EVP_PKEY_get_bits(X509_get0_pubkey(x)), 2048);
    EXPECT_EQ(X509_verify(x, X509_get0_pubkey(x)), 1) << "signed with its own key";

    int days = 0, seconds = 0;
    ASSERT_EQ(ASN1_TIME_diff(&days, &seconds, X509_get0_notBefore(x), X509_get0_notAfter(x)), 1);
    EXPECT_EQ(days, 365);
    EXPECT_EQ(seconds, 0);
    EXPECT_LE(X509_cmp_time(X509_get0_notBefore(x), nullptr), 0);
    std::time_t earliest = before - 2;
    EXPECT_GE(X509_cmp_time(X509_get0_notBefore(x), &earliest), 0);

    server.init(); // once per server: the key stays
    EXPECT_EQ(server.certificatePem(), pem);
}

TEST(Certificate, EveryServerMakesANewKey)
{
    WebsocketServer first;
    WebsocketServer second;
    first.init();
    second.init();
    CertificatePointer a = ReadCertificate(first.certificatePem());
    CertificatePointer b = ReadCertificate(second.certificatePem());
    ASSERT_TRUE(a && b);
    EXPECT_NE(PublicKeyPem(a.get()), PublicKeyPem(b.get()));
}

TEST(Certificate, KeyPrecedesCertificateInTheStore)
{
    BrimbleServer::BioPointer store(BIO_new(BIO_s_mem()));
    ASSERT_TRUE(BrimbleServer::generateAndExportPemPrivateKey(store.get()));
    const std::string pem(BrimbleServer::PemText(store.get()));
    const auto key = pem.find("-----BEGIN PRIVATE KEY-----");
    const auto certificate = pem.find("-----BEGIN CERTIFICATE-----");
    ASSERT_NE(key, std::string::npos) << "the key is written unencrypted";
    ASSERT_NE(certificate, std::string::npos);
    EXPECT_LT(key, certificate);
    EXPECT_FALSE(BrimbleServer::generateAndExportPemPrivateKey(nullptr));
}

struct CapturedLog {
    BrimbleServer::ServerLog log;
    std::vector<std::string> lines;
    CapturedLog()
    {
        log.SetSink([this](WebsocketServer::LogLevel, const std::string& text) { lines.push_back(text); });
    }
};

TEST(TlsContext, LoadsKeyAndCertificateWithTheServerCiphers)
{
    BrimbleServer::BioPointer store(BIO_new(BIO_s_mem()));
    ASSERT_TRUE(BrimbleServer::generateAndExportPemPrivateKey(store.get()));
    CapturedLog captured;
    auto context = BrimbleServer::MakeTlsContext(BrimbleServer::PemText(store.get()), captured.log);
    ASSERT_TRUE(context);
    EXPECT_TRUE(captured.lines.empty());

    SSL_CTX* ctx = context->native_handle();
    EXPECT_NE(SSL_CTX_get0_certificate(ctx), nullptr);
    EXPECT_EQ(SSL_CTX_check_private_key(ctx), 1);
    const uint64_t options = SSL_CTX_get_options(ctx);
    EXPECT_EQ(options & (SSL_OP_ALL | SSL_OP_NO_SSLv3 | SSL_OP_NO_TLSv1),
        static_cast<uint64_t>(SSL_OP_ALL | SSL_OP_NO_SSLv3 | SSL_OP_NO_TLSv1));

    // The TLS 1.2 suites offered are exactly those the list admits.
    std::unique_ptr<SSL, decltype(&SSL_free)> ssl(SSL_new(ctx), &SSL_free);
    ASSERT_TRUE(ssl);
    bool sawEcdheGcm = false;
    STACK_OF(SSL_CIPHER)* ciphers = SSL_get_ciphers(ssl.get());
    for (int i = 0; i < sk_SSL_CIPHER_num(ciphers); ++i) {
        const std::string name = SSL_CIPHER_get_name(sk_SSL_CIPHER_value(ciphers, i));
        EXPECT_EQ(name.find("CBC3"), std::string::npos) << name;
        EXPECT_EQ(name.find("RC4"), std::string::npos) << name;
        sawEcdheGcm = sawEcdheGcm || name == "ECDHE-RSA-AES128-GCM-SHA256";
    }
    EXPECT_TRUE(sawEcdheGcm);
}

TEST(TlsContext, MissingCertificateIsLoggedAndTheContextStillReturned)
{
    CapturedLog captured;
    auto context = BrimbleServer::MakeTlsContext({}, captured.log);
    ASSERT_TRUE(context);
    ASSERT_EQ(captured.lines.size(), 1u);
    EXPECT_EQ(captured.lines[0].rfind("Exception: ", 0), 0u) << captured.lines[0];
    EXPECT_EQ(SSL_CTX_get0_certificate(context->native_handle()), nullptr);
}

} // namespace
