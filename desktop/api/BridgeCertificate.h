#pragma once

// Checks the certificate of a bridge on this machine against the fingerprint
// the bridge publishes at every start. The bridge makes a new self-signed
// certificate each time, so no authority could vouch for it.

#include <optional>
#include <string>

namespace zorvan_desktopclient {
namespace BridgeCertificate {

// HOME + "/.orvel/bridge-certificate.sha256"; empty when HOME is not set.
std::string fingerprintFilePath();

// The 64 lower-case hexadecimal digits of the file; none when the file is
// missing, unreadable or not exactly one fingerprint followed by a line end.
std::optional<std::string> readFingerprintFile(const std::string& path);

// SHA-256 of the DER bytes, as 64 lower-case hexadecimal digits.
std::string fingerprintOfDer(const unsigned char* der, std::size_t size);

// Whether the numeric address is a loopback address or one of this machine's
// own interface addresses.
bool isLocalAddress(const std::string& address);

enum class Verdict {
    Accepted,     // local bridge, fingerprint matches
    Refused,      // local bridge, fingerprint differs
    NotVerified,  // remote bridge, or no readable fingerprint file
};

// The decision for a peer at `peerAddress` showing a certificate with
// `presentedFingerprint`.
Verdict check(const std::string& peerAddress, const std::string& presentedFingerprint,
              const std::string& fingerprintFile);

} // namespace BridgeCertificate
} // namespace zorvan_desktopclient
