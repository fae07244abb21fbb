#pragma once

#include <cstdint>
#include <memory>

namespace BrimbleUtilities {

// SHA-1 over Boost UUID's implementation; the digest is written in the byte
// order of the SHA-1 standard (each 32-bit word most significant byte first).
class BoostSHA {
public:
    static constexpr unsigned int DigestSize = 20;

    BoostSHA();
    ~BoostSHA();
    BoostSHA(const BoostSHA&) = delete;
    BoostSHA& operator=(const BoostSHA&) = delete;

    void Update(const unsigned char* data, unsigned int length);
    // Writes DigestSize bytes to `out`.
    void Finalize(unsigned char* out);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace BrimbleUtilities
