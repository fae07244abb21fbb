/*
 * Replaces, fills and clears the login data of a session. KeltoUser owns one plain and one secure
 * model, and its Reset passes through the Clear of both before restoring its own flags.
 */
#include "AuthenticationModels.h"

#include <sys/random.h>

#include <cerrno>

namespace OrvelComm {

void UnsecureAuthenticationModel::Update(const UnsecureAuthenticationModel& other)
{
    username_ = other.username_;
    password_ = other.password_;
}

void UnsecureAuthenticationModel::Clear()
{
    username_.clear();
    password_.clear();
}

void SecureAuthenticationModel::SetClientLoginToken(const std::byte* data, unsigned char length)
{
    // A null pointer empties the token whatever the length says; otherwise the old token is
    // replaced by at most 255 bytes, the limit of the length type.
    if (data == nullptr) {
        clientLoginToken_.clear();
        return;
    }
    clientLoginToken_.assign(data, data + length);
}

bool SecureAuthenticationModel::RandomizeClientLoginToken()
{
    // Filled in a local buffer, so a partly random token never reaches the member.
    std::vector<std::byte> token(kClientLoginTokenSize);
    size_t filled = 0;
    while (filled < token.size()) {
        // One call may deliver fewer bytes than asked: after 10 of 24, the next call asks for 14
        // at offset 10.
        const ssize_t got = getrandom(token.data() + filled, token.size() - filled, 0);
        if (got < 0) {
            // A signal interrupted the call before it delivered bytes, so it is simply repeated;
            // other errors end the attempt.
            if (errno == EINTR) {
                continue;
            }
            clientLoginToken_.clear();
            return false;
        }
        filled += static_cast<size_t>(got);
    }
    clientLoginToken_ = std::move(token);
    return true;
}

void SecureAuthenticationModel::Clear()
{
    username_.clear();
    loginToken_.clear();
    clientLoginToken_.clear();
    secureDigest_.clear();
}

void KeltoUser::Reset()
{
    unsecure_.Clear();
    secure_.Clear();
    administrator_ = false;
    // Returns to the initial value, true: a restriction file counts as required until Update says
    // otherwise.
    restrictionFileRequired_ = true;
}

void KeltoUser::Update(bool isAdministrator, bool isRestrictionFileRequired)
{
    administrator_ = isAdministrator;
    restrictionFileRequired_ = isRestrictionFileRequired;
}

} // namespace OrvelComm
