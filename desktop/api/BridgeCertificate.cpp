#include "api/BridgeCertificate.h"

#include <openssl/evp.h>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

namespace zorvan_desktopclient {
namespace BridgeCertificate {

namespace {

constexpr std::size_t FingerprintDigits = 64;
// Room for the fingerprint, its line end and nothing much else.
constexpr std::size_t MaximumFileBytes = 256;

bool isLowerHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

struct ParsedAddress {
    int family = AF_UNSPEC;
    in_addr v4{};
    in6_addr v6{};
};

std::optional<ParsedAddress> parse(const std::string& text)
{
    ParsedAddress parsed;
    if (inet_pton(AF_INET, text.c_str(), &parsed.v4) == 1) {
        parsed.family = AF_INET;
        return parsed;
    }
    // A scope id ("fe80::1%eth0") is not part of the address.
    const std::string bare = text.substr(0, text.find('%'));
    if (inet_pton(AF_INET6, bare.c_str(), &parsed.v6) == 1) {
        if (IN6_IS_ADDR_V4MAPPED(&parsed.v6)) {
            parsed.family = AF_INET;
            std::memcpy(&parsed.v4, parsed.v6.s6_addr + 12, 4);
        } else {
            parsed.family = AF_INET6;
        }
        return parsed;
    }
    return std::nullopt;
}

} // namespace

std::string fingerprintFilePath()
{
    const char* home = std::getenv("HOME");
    if (home == nullptr || *home == '\0')
        return {};
    return std::string(home) + "/.orvel/bridge-certificate.sha256";
}

std::optional<std::string> readFingerprintFile(const std::string& path)
{
    if (path.empty())
        return std::nullopt;
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    std::string text;
    text.reserve(MaximumFileBytes);
    char buffer[MaximumFileBytes + 1];
    file.read(buffer, sizeof buffer);
    text.assign(buffer, static_cast<std::size_t>(file.gcount()));
    if (text.size() != FingerprintDigits + 1 || text.back() != '\n')
        return std::nullopt;
    text.pop_back();
    for (char c : text)
        if (!isLowerHex(c))
            return std::nullopt;
    return text;
}

std::string fingerprintOfDer(const unsigned char* der, std::size_t size)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(der, size, digest, &length, EVP_sha256(), nullptr) != 1)
        return {};
    static const char* const digits = "0123456789abcdef";
    std::string text;
    text.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        text.push_back(digits[digest[i] >> 4]);
        text.push_back(digits[digest[i] & 0x0f]);
    }
    return text;
}

bool isLocalAddress(const std::string& address)
{
    const std::optional<ParsedAddress> peer = parse(address);
    if (!peer)
        return false;
    if (peer->family == AF_INET && (ntohl(peer->v4.s_addr) >> 24) == 127)
        return true;
    if (peer->family == AF_INET6 && IN6_IS_ADDR_LOOPBACK(&peer->v6))
        return true;

    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return false;
    bool local = false;
    for (ifaddrs* entry = list; entry != nullptr && !local; entry = entry->ifa_next) {
        if (entry->ifa_addr == nullptr)
            continue;
        if (entry->ifa_addr->sa_family == AF_INET && peer->family == AF_INET) {
            const auto* own = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
            local = own->sin_addr.s_addr == peer->v4.s_addr;
        } else if (entry->ifa_addr->sa_family == AF_INET6 && peer->family == AF_INET6) {
            const auto* own = reinterpret_cast<const sockaddr_in6*>(entry->ifa_addr);
            local = std::memcmp(&own->sin6_addr, &peer->v6, sizeof(in6_addr)) == 0;
        }
    }
    freeifaddrs(list);
    return local;
}

Verdict check(const std::string& peerAddress, const std::string& presentedFingerprint,
              const std::string& fingerprintFile)
{
    if (!isLocalAddress(peerAddress))
        return Verdict::NotVerified;
    const std::optional<std::string> expected = readFingerprintFile(fingerprintFile);
    if (!expected)
        return Verdict::NotVerified;
    return *expected == presentedFingerprint ? Verdict::Accepted : Verdict::Refused;
}

} // namespace BridgeCertificate
} // namespace zorvan_desktopclient
