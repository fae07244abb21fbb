#include "messages/ConnectionMessages.h"

#include "core/KeltoProtocolUtility.h"
#include "messages/MessageClassTable.h"

#include <algorithm>

#include <cstdio>

namespace Kelto::Message {

namespace P = Kelto::KeltoProtocolUtility;

namespace {

// u8 length, then that many escaped bytes, cut at the first zero byte.
bool ReadCountedText(BodyReader& reader, std::string& text)
{
    uint8_t length = 0;
    return reader.U8(length) && reader.Text(text, length);
}

void WriteBytes(uint8_t*& cursor, const std::vector<uint8_t>& bytes, size_t size)
{
    for (size_t i = 0; i < size; ++i) {
        P::WriteEscapedUInt8(cursor, i < bytes.size() ? bytes[i] : 0);
    }
}

} // namespace

// ---- NetworkBroadcast -------------------------------------------------------

NetworkBroadcast::NetworkBroadcast(const uint8_t* bytes, size_t length) : NonCloneableMessageBase(bytes, length)
{
    Deserialize();
}

bool NetworkBroadcast::DeserializeBody(const uint8_t*& cursor)
{
    // Always accepted: an answer that ends early leaves its trailing fields unset.
    BodyReader reader(cursor, *this);
    reader.AcceptShortBody();
    uint8_t active = 0;
    if (reader.U8(deviceType_) && reader.U8(active)) {
        active_ = (active & 1U) != 0;
        reader.U16(maxSessions_) && reader.U16(availableSessions_) && reader.U32(ipPartner_) &&
            ReadCountedText(reader, name_) && ReadCountedText(reader, description_) && reader.U8(frameID_) &&
            reader.U8(frameCount_);
    }
    return true;
}

// ---- NORKADiscovery ---------------------------------------------------------

NORKADiscovery::NORKADiscovery(const uint8_t* bytes, size_t length) : MessageBase(bytes, length)
{
    Deserialize();
}

bool NORKADiscovery::DeserializeBody(const uint8_t*& cursor)
{
    // Always accepted: older matrices send fewer rows, and the rows missing
    // from the end are left unset.
    BodyReader reader(cursor, *this);
    reader.AcceptShortBody();
    partnerMAC_.reset();
    partnerIP_.reset();
    portCount_.reset();
    licensed_.reset();
    uint8_t active = 0;
    uint8_t nameLength = 0;
    if (!(reader.U8(deviceType_) && reader.U8(active) && reader.U8(frameID_) && reader.U8(frameCount_) &&
          reader.U8(nameLength))) {
        return true;
    }
    active_ = (active & 1U) != 0;
    // The name is taken as it stands in the frame; from its first zero byte on
    // it is zero characters, but it keeps its length.
    const uint8_t* nameStart = cursor;
    if (!reader.SkipRaw(nameLength)) {
        return true;
    }
    name_.assign(reinterpret_cast<const char*>(nameStart), nameLength);
    const size_t zero = name_.find('\0');
    if (zero != std::string::npos) {
        std::fill(name_.begin() + static_cast<std::ptrdiff_t>(zero), name_.end(), '\0');
    }

    uint8_t partnerPresent = 0;
    MACAddress partnerMAC;
    uint32_t partnerIP = 0;
    if (!(reader.Record(mac_, 6) && reader.U32(ip_) && reader.U8(partnerPresent))) {
        return true;
    }
    const bool macRead = reader.Record(partnerMAC, 6);
    const bool ipRead = macRead && reader.U32(partnerIP);
    if (partnerPresent != 0 && macRead) {
        partnerMAC_ = partnerMAC;
    }
    if (partnerPresent != 0 && ipRead) {
        partnerIP_ = partnerIP;
    }
    if (!(ipRead && reader.Bool(definitive_))) {
        return true;
    }
    if (reader.RawLeft() >= 2) {
        uint8_t ports = 0;
        bool licensed = false;
        if (reader.U8(ports)) {
            portCount_ = ports;
            if (reader.Bool(licensed)) {
                licensed_ = licensed;
            }
        }
    }
    return true;
}

// ---- EstablishConnection ----------------------------------------------------

std::string EstablishConnection::ToString() const
{
    char session[8];
    std::snprintf(session, sizeof(session), "%04x", static_cast<unsigned int>(GetSession()));
    return KeltoMessage::ToString() + "{Session=" + session + "}";
}

// ---- ConnectionsRequest -----------------------------------------------------

bool ConnectionsRequestConnection::Deserialize(BodyReader& reader)
{
    // One byte between the name and the flags is stepped over as it stands.
    return reader.Text(user_, 24) && reader.SkipRaw(1) && reader.U16(flags_) && reader.U32(ip_);
}

ConnectionsRequest::ConnectionsRequest(const uint8_t* bytes, size_t length) : MessageBase(bytes, length)
{
    Deserialize();
}

void ConnectionsRequest::Synchronize(const KeltoMessage& request)
{
    KeltoMessage::Synchronize(request);
    if (const auto* sent = dynamic_cast<const ConnectionsRequest*>(&request)) {
        frame_ = sent->frame_;
    }
}

bool ConnectionsRequest::DeserializeBody(const uint8_t*& cursor)
{
    // Always accepted: the connections that the body holds are kept, a record
    // cut short by the body's end is dropped.
    connections_.clear();
    BodyReader reader(cursor, *this);
    reader.AcceptShortBody();
    uint8_t count = 0;
    if (!reader.U8(count)) {
        return true;
    }
    for (unsigned int i = 0; i < count; ++i) {
        ConnectionsRequestConnection connection;
        if (!connection.Deserialize(reader)) {
            break;
        }
        connections_.push_back(connection);
    }
    return true;
}

// ---- LoginLogout ------------------------------------------------------------

void LoginLogout::SetScrambledPassword(const std::vector<uint8_t>& password)
{
    scrambledPassword_ = password;
    scrambledPassword_.resize(kScrambledPasswordSize, 0);
}

void LoginLogout::Synchronize(const KeltoMessage& request)
{
    KeltoMessage::Synchronize(request);
    if (const auto* sent = dynamic_cast<const LoginLogout*>(&request)) {
        operation_ = sent->operation_;
        useSecureLogon_ = sent->useSecureLogon_;
    }
}

void LoginLogout::SerializeBody(uint8_t*& cursor)
{
    P::WriteEscapedUInt8(cursor, operation_);
    if (operation_ == Login && useSecureLogon_) {
        P::WriteString(cursor, username_, static_cast<int>(kUsernameWidth));
        // The matrix reads a 24-byte client token behind its length byte.
        P::WriteEscapedUInt8(cursor, static_cast<uint8_t>(kClientLoginTokenSize));
        WriteBytes(cursor, clientLoginToken_, kClientLoginTokenSize);
        P::WriteEscapedUInt8(cursor, static_cast<uint8_t>(loginToken_.size()));
        WriteBytes(cursor, loginToken_, loginToken_.size());
        WriteBytes(cursor, secureDigest_, secureDigest_.size());
    } else if (operation_ == Login) {
        P::WriteString(cursor, username_, static_cast<int>(kUsernameWidth));
        WriteBytes(cursor, scrambledPassword_, kScrambledPasswordSize);
    } else if (operation_ == GetToken) {
        P::WriteString(cursor, username_, static_cast<int>(kUsernameWidth));
    }
}

bool LoginLogout::DeserializeBody(const uint8_t*& cursor)
{
    BodyReader reader(cursor, *this);
    uint8_t first = 0;
    if (!reader.U8(first)) {
        return false;
    }
    if (first <= 1) {
        // The two flags after the result are left false when the answer ends before them.
        operation_ = Login;
        loginSuccessful_ = first == 1;
        administrator_ = false;
        restrictionFileRequired_ = false;
        reader.AcceptShortBody();
        reader.Bool(administrator_) && reader.Bool(restrictionFileRequired_);
        return true;
    }
    operation_ = GetToken;
    if (!useSecureLogon_) {
        return reader.Refuse("login token answer to a plain login");
    }
    if (first <= 16 || first >= 32) {
        return true;
    }
    std::vector<uint8_t> token(first);
    if (!reader.Bytes(token.data(), token.size())) {
        return false;
    }
    loginToken_ = std::move(token);
    return true;
}

std::string LoginLogout::ToString() const
{
    std::string text = KeltoMessage::ToString();
    if (operation_ == None) {
        return text;
    }
    text += "{Operation=";
    if (operation_ == Login) {
        if (useSecureLogon_) {
            text += "Secure";
        }
        text += "Login";
        const bool holdsCredential = useSecureLogon_ ? !clientLoginToken_.empty() : !scrambledPassword_.empty();
        if (!holdsCredential) {
            text += loginSuccessful_ ? " Success" : " Failure";
            if (loginSuccessful_ && administrator_) {
                text += " IsAdmin";
            }
            if (loginSuccessful_ && restrictionFileRequired_) {
                text += " RestrictFileRequired";
            }
        }
    } else if (operation_ == GetToken) {
        text += "GetToken";
    }
    return text + "}";
}

// ---- LogTokenAcquire --------------------------------------------------------

bool LogTokenAcquire::DeserializeBody(const uint8_t*& cursor)
{
    BodyReader reader(cursor, *this);
    return reader.U8(result_);
}

KELTO_DEFINE_MESSAGE_CLASS_ROWS(Connection)

} // namespace Kelto::Message
