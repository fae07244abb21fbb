#pragma once

#include <optional>
#include <string>

namespace OrvelBridge {

// SHA-256 of the DER bytes of the PEM certificate, as 64 lower-case
// hexadecimal digits; none when the text holds no certificate.
std::optional<std::string> CertificateSha256(const std::string& certificatePem);

// Writes the fingerprint and a line end to `path` (mode 0600), replacing the
// file atomically; false (and the old file left whole) on failure.
bool WriteCertificateFingerprintFile(const std::string& certificatePem, const std::string& path, std::string* error);

} // namespace OrvelBridge
