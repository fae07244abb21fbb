// A bridge on this machine must show the certificate whose fingerprint it
// published; elsewhere, or without a readable fingerprint, it is not verified.

#include "ApiClientFixture.h"

#include "api/BridgeCertificate.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

using namespace std::chrono_literals;
namespace Certificate = zorvan_desktopclient::BridgeCertificate;

namespace {

std::string writeFile(const QString& name, const QByteArray& contents)
{
    QDir().mkpath(testHome() + "/certificates");
    const QString path = testHome() + "/certificates/" + name;
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(contents);
    return path.toStdString();
}

const std::string hex64(64, 'a');

TEST(BridgeCertificate, FingerprintFileMustHoldExactlyOneFingerprint)
{
    struct Row {
        const char* name;
        QByteArray contents;
        bool valid;
    };
    const QByteArray good = QByteArray::fromStdString(hex64);
    const Row rows[] = {
        {"lower-case digits and line end", good + "\n", true},
        {"no line end", good, false},
        {"upper-case digits", good.toUpper() + "\n", false},
        {"63 digits", good.left(63) + "\n", false},
        {"a second line", good + "\n" + good + "\n", false},
        {"not hexadecimal", QByteArray(64, 'g') + "\n", false},
        {"empty", QByteArray(), false},
    };
    for (const Row& row : rows) {
        const auto read = Certificate::readFingerprintFile(writeFile("row", row.contents));
        EXPECT_EQ(read.has_value(), row.valid) << row.name;
        if (row.valid) {
            EXPECT_EQ(*read, hex64) << row.name;
        }
    }
    EXPECT_FALSE(Certificate::readFingerprintFile(testHome().toStdString() + "/no-such-file"));
    EXPECT_FALSE(Certificate::readFingerprintFile(""));
}

TEST(BridgeCertificate, LocalAddressesAndTheVerdict)
{
    for (const char* local : {"127.0.0.1", "127.1.2.3", "::1", "::ffff:127.0.0.1"})
        EXPECT_TRUE(Certificate::isLocalAddress(local)) << local;
    for (const char* remote : {"192.0.2.10", "2001:db8::1", "", "localhost"})
        EXPECT_FALSE(Certificate::isLocalAddress(remote)) << remote;

    const std::string file = writeFile("verdict", QByteArray::fromStdString(hex64) + "\n");
    using Certificate::Verdict;
    EXPECT_EQ(Certificate::check("127.0.0.1", hex64, file), Verdict::Accepted);
    EXPECT_EQ(Certificate::check("127.0.0.1", std::string(64, 'b'), file), Verdict::Refused);
    EXPECT_EQ(Certificate::check("192.0.2.10", std::string(64, 'b'), file), Verdict::NotVerified);
    EXPECT_EQ(Certificate::check("127.0.0.1", std::string(64, 'b'), file + ".missing"), Verdict::NotVerified);
}

TEST(BridgeCertificate, DefaultFileIsInTheOrvelFolder)
{
    EXPECT_EQ(Certificate::fingerprintFilePath(), testHome().toStdString() + "/.orvel/bridge-certificate.sha256");
}

TEST(BridgeCertificate, MatchingLocalBridgeIsAccepted)
{
    LogCapture log;
    TestBridgeServer server;
    ApiClientHarness harness(writeFile("match", QByteArray::fromStdString(server.certificateFingerprint()) + "\n"));
    ASSERT_TRUE(harness.connectTo(server));
    EXPECT_TRUE(log.contains("Bridge certificate verified"));
    EXPECT_FALSE(log.contains("not verified"));
}

TEST(BridgeCertificate, MismatchingLocalBridgeIsRefused)
{
    LogCapture log;
    TestBridgeServer server;
    ApiClientHarness harness(writeFile("mismatch", QByteArray::fromStdString(hex64) + "\n"));
    harness.client->Open(server.endpoint());
    ASSERT_TRUE(waitUntil([&] { return !harness.statuses.empty(); }, 10s));
    EXPECT_EQ(harness.statuses, std::vector<bool>({false}));
    EXPECT_EQ(server.openedConnections(), 0);
    EXPECT_TRUE(log.contains("does not match"));
}

TEST(BridgeCertificate, WithoutAFingerprintTheBridgeIsNotVerified)
{
    LogCapture log;
    TestBridgeServer server;
    ApiClientHarness harness(testHome().toStdString() + "/certificates/absent");
    ASSERT_TRUE(harness.connectTo(server));
    EXPECT_TRUE(log.contains("certificate is not verified"));
}

} // namespace
