#include "LoginMessages.h"

#include "FieldIO.h"
#include "ProjectDefinitions.h"
#include "utilities/Base64.h"
#include "utilities/BoostSHA.h"

#include <algorithm>
#include <atomic>
#include <ctime>
#include <ostream>
#include <random>

namespace BrimbleMessages {

namespace {

constexpr std::size_t kPlainPasswordLength = 80;
// Built-in default of the scramble key; deployments set theirs from settings.
constexpr uint32_t kDefaultScrambleKey = 0x5AC3E16Bu;
std::atomic<uint32_t> scrambleKey{kDefaultScrambleKey};

void Append(BrimbleUtilities::BoostSHA& sha, const std::string& text)
{
    sha.Update(reinterpret_cast<const unsigned char*>(text.data()), static_cast<unsigned int>(text.size()));
}

void Append(BrimbleUtilities::BoostSHA& sha, const std::vector<unsigned char>& bytes)
{
    sha.Update(bytes.data(), static_cast<unsigned int>(bytes.size()));
}

} // namespace

// ---- LoginRequest ----

LoginRequest::LoginRequest(bool isSecure) : ZorvanMessage(BrimbleAPI::MessageTypes::LoginRequest), isSecure_(isSecure) {}

ORVEL_MESSAGE_FIELD_IO(LoginRequest, ZorvanMessage)

uint32_t LoginRequest::GetScrambleKey()
{
    return scrambleKey.load();
}

void LoginRequest::SetScrambleKey(uint32_t key)
{
    scrambleKey.store(key);
}

void LoginRequest::SetPassword(const std::string& password)
{
    if (isSecure_)
        return;

    // 81 bytes as the intercom expects; the last one is never sent.
    std::vector<unsigned char> buffer(kPlainPasswordLength + 1, 0);
    std::mt19937 generator(static_cast<std::mt19937::result_type>(std::time(nullptr)));
    std::uniform_int_distribution<int32_t> draw(1, 2147483647);
    for (std::size_t i = 0; i < kPlainPasswordLength; ++i)
        buffer[i] = static_cast<unsigned char>(draw(generator) & 0xFF);

    const std::size_t length = std::min(password.size(), kPlainPasswordLength);
    std::copy_n(password.begin(), length, buffer.begin());
    if (length < kPlainPasswordLength)
        buffer[length] = 0;

    const uint32_t key = GetScrambleKey();
    for (std::size_t j = 0; j < kPlainPasswordLength; ++j)
        buffer[j] ^= static_cast<unsigned char>((key >> (8 * (j % 4))) & 0xFF);

    password_ = BrimbleUtilities::Base64::Encode(buffer.data(), kPlainPasswordLength);
    std::fill(buffer.begin(), buffer.end(), 0);
}

void LoginRequest::SetPassword(const std::string& username, const std::string& loginToken,
    const std::string& clientLoginToken, const std::string& password)
{
    if (!isSecure_)
        return;

    BrimbleUtilities::BoostSHA sha;
    Append(sha, username);
    Append(sha, BrimbleUtilities::Base64::Decode(clientLoginToken));
    Append(sha, password);
    Append(sha, BrimbleUtilities::Base64::Decode(loginToken));
    unsigned char digest[BrimbleUtilities::BoostSHA::DigestSize];
    sha.Finalize(digest);
    password_ = BrimbleUtilities::Base64::Encode(digest, sizeof digest);
}

std::vector<unsigned char> LoginRequest::GetDecodedPassword() const
{
    return BrimbleUtilities::Base64::Decode(password_);
}

std::ostream& operator<<(std::ostream& os, const LoginRequest& request)
{
    return os << request.GetMessageType() << "{username=" << request.GetUsername()
              << ", intercomIP=" << request.GetIntercomIP() << ", isSecure=" << (request.GetIsSecure() ? "true" : "false")
              << "}";
}

// ---- the others ----

LoginResponse::LoginResponse() : ZorvanMessage(BrimbleAPI::MessageTypes::LoginResponse) {}
ORVEL_MESSAGE_FIELD_IO(LoginResponse, ZorvanMessage)

MessageResponse::MessageResponse() : ZorvanMessage(BrimbleAPI::MessageTypes::MessageResponse) {}
MessageResponse::MessageResponse(BrimbleAPI::MessageStatus status, std::string_view errorMessage)
    : ZorvanMessage(BrimbleAPI::MessageTypes::MessageResponse), status_(status), errorMessage_(errorMessage)
{
}
ORVEL_MESSAGE_FIELD_IO(MessageResponse, ZorvanMessage)

EndpointInformationResponse::EndpointInformationResponse()
    : ZorvanMessage(BrimbleAPI::MessageTypes::EndpointInformationResponse), brimbleAPIVersion_(BrimbleAPI::VERSION)
{
}
EndpointInformationResponse::EndpointInformationResponse(const Json::Value* received)
    : ZorvanMessage(received), brimbleAPIVersion_(BrimbleAPI::VERSION)
{
    ReadFields(*this, received);
}
Json::Value* EndpointInformationResponse::Serialize() const
{
    return WriteFields(*this, ZorvanMessage::Serialize());
}

UnsubscribeRequest::UnsubscribeRequest(int index, BrimbleAPI::UnsubscribeType type)
    : ZorvanMessage(BrimbleAPI::MessageTypes::UnsubscribeRequest), index_(index), type_(type)
{
}
ORVEL_MESSAGE_FIELD_IO(UnsubscribeRequest, ZorvanMessage)

UndoResponse::UndoResponse() : ZorvanMessage(BrimbleAPI::MessageTypes::UndoResponse) {}
ORVEL_MESSAGE_FIELD_IO(UndoResponse, ZorvanMessage)

RedoResponse::RedoResponse() : ZorvanMessage(BrimbleAPI::MessageTypes::RedoResponse) {}
ORVEL_MESSAGE_FIELD_IO(RedoResponse, ZorvanMessage)

} // namespace BrimbleMessages
