#include "BoostSHA.h"

#include <boost/uuid/detail/sha1.hpp>

namespace BrimbleUtilities {

struct BoostSHA::Impl {
    boost::uuids::detail::sha1 sha;
};

BoostSHA::BoostSHA() : impl_(std::make_unique<Impl>()) {}

BoostSHA::~BoostSHA() = default;

void BoostSHA::Update(const unsigned char* data, unsigned int length)
{
    if (length > 0)
        impl_->sha.process_bytes(data, length);
}

void BoostSHA::Finalize(unsigned char* out)
{
    boost::uuids::detail::sha1::digest_type digest;
    impl_->sha.get_digest(digest);
    for (int word = 0; word < 5; ++word) {
        out[word * 4 + 0] = static_cast<unsigned char>((digest[word] >> 24) & 0xFF);
        out[word * 4 + 1] = static_cast<unsigned char>((digest[word] >> 16) & 0xFF);
        out[word * 4 + 2] = static_cast<unsigned char>((digest[word] >> 8) & 0xFF);
        out[word * 4 + 3] = static_cast<unsigned char>(digest[word] & 0xFF);
    }
}

} // namespace BrimbleUtilities
