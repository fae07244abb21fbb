/*
 * Turns field values into the datagrams a matrix sends and turns a session's datagrams back into
 * requests. AnswerTo copies type and number from a parsed request into a FrameSpec, and BuildFrame
 * packs the header, adds the checksum, escapes the bytes and sets the frame marks. The functions
 * in Bodies write unescaped answer bodies with multi-byte numbers high byte first, ready to be
 * passed to AnswerTo. Nothing here keeps state between calls.
 */
#include "MatrixFrames.h"

#include "core/KeltoMessage.h"
#include "core/KeltoProtocolUtility.h"

namespace OrvelTest {

namespace P = Kelto::KeltoProtocolUtility;

namespace {

// The start and end marks are pushed without this function; the bytes between them, checksum
// included, go through it.
void PutEscaped(Bytes& out, uint8_t value)
{
    if (P::CharacterNeedsEscaped(value)) {
        out.push_back(P::kEscape);
    }
    out.push_back(value);
}

} // namespace

Bytes BuildFrame(const FrameSpec& spec)
{
    // The fourth byte shares its bits: 0x80 NAK, 0x30 the type's bits 8 and 9, 0x08 AUTH, 0x07 the
    // number's bits 8 to 10. Type 257, number 5 and session 1 give 00 01 01 10 05.
    Bytes plain = {static_cast<uint8_t>(spec.session >> 8), static_cast<uint8_t>(spec.session),
                   static_cast<uint8_t>(spec.type & 0xFF),
                   static_cast<uint8_t>((spec.nak ? 0x80 : 0) | (((spec.type >> 8) & 0x03) << 4) |
                                        (spec.auth ? 0x08 : 0) | ((spec.number >> 8) & 0x07)),
                   static_cast<uint8_t>(spec.number & 0xFF)};
    plain.insert(plain.end(), spec.body.begin(), spec.body.end());
    // The checksum is taken before escaping and makes the plain bytes add up to zero modulo 256:
    // 00 01 01 10 05 sums to 0x17, so 0xE9 follows.
    uint8_t sum = 0;
    for (uint8_t b : plain) {
        sum = static_cast<uint8_t>(sum + b);
    }
    plain.push_back(static_cast<uint8_t>(0u - sum));
    Bytes frame = {Kelto::KeltoMessage::kStartByte};
    for (uint8_t b : plain) {
        PutEscaped(frame, b);
    }
    frame.push_back(Kelto::KeltoMessage::kEndByte);
    return frame;
}

// On failure request stays untouched. On success resend and from keep their old values, so the
// caller has to fill them.
bool ParseRequest(const Bytes& datagram, ReceivedRequest& request)
{
    Kelto::KeltoMessage message(datagram.data(), datagram.size());
    const uint8_t* body = message.DeserializeHeader();
    if (body == nullptr) {
        return false;
    }
    request.type = static_cast<uint16_t>(message.GetMessageType());
    request.number = message.GetMessageNumber();
    request.session = message.GetSession();
    request.datagram = datagram;
    request.body.clear();
    // The body still carries its escapes here; each escape is dropped and the byte after it taken
    // as it is, even if that is another escape.
    for (const uint8_t* p = body; p < message.GetBodyEnd(); ++p) {
        if (*p == P::kEscape && p + 1 < message.GetBodyEnd()) {
            ++p;
        }
        request.body.push_back(*p);
    }
    return true;
}

Bytes AnswerTo(const ReceivedRequest& request, const Bytes& body, bool nak, bool auth, uint16_t session)
{
    // The session number is the caller's, not the request's.
    FrameSpec spec;
    spec.type = request.type;
    spec.number = request.number;
    spec.session = session;
    spec.nak = nak;
    spec.auth = auth;
    spec.body = body;
    return BuildFrame(spec);
}

namespace Bodies {

void U16(Bytes& body, uint16_t value)
{
    body.push_back(static_cast<uint8_t>(value >> 8));
    body.push_back(static_cast<uint8_t>(value));
}

void U32(Bytes& body, uint32_t value)
{
    U16(body, static_cast<uint16_t>(value >> 16));
    U16(body, static_cast<uint16_t>(value));
}

Bytes Identity(uint8_t operation, uint16_t status)
{
    Bytes body = {operation};
    U16(body, status);
    U16(body, 0);
    return body;
}

Bytes IPParameters(uint32_t leftAddress)
{
    Bytes body = {0x01};
    for (int adapter = 0; adapter < 2; ++adapter) {
        body.push_back(0);
        U32(body, adapter == 0 ? leftAddress : 0);
        U32(body, 0xFFFFFF00);
        U32(body, 0);
        U16(body, 27410);
        body.insert(body.end(), 6, 0x11);
    }
    return body;
}

Bytes Capabilities(const std::vector<uint16_t>& numbers)
{
    // 30 bytes hold the numbers 0 to 239, low bit first: 93 sets bit 5 of byte 11. Larger numbers
    // are left out, and a repeated number changes nothing.
    Bytes body(30, 0);
    for (uint16_t number : numbers) {
        if (number / 8 < body.size()) {
            body[number / 8] |= static_cast<uint8_t>(1U << (number % 8));
        }
    }
    return body;
}

Bytes EmptyAlphas() { return {0x00, 0x00}; }

Bytes LoginToken(const Bytes& token)
{
    Bytes body = {static_cast<uint8_t>(token.size())};
    body.insert(body.end(), token.begin(), token.end());
    return body;
}

Bytes LoginResult(bool success, bool administrator, bool restrictionFileRequired)
{
    return {static_cast<uint8_t>(success), static_cast<uint8_t>(administrator),
            static_cast<uint8_t>(restrictionFileRequired)};
}

Bytes ActivateQuery(uint8_t status) { return {status}; }

Bytes NetworkBroadcast(uint8_t deviceType, const std::string& name, const std::string& description, uint32_t partner,
                       uint16_t maxSessions, uint16_t availableSessions, uint8_t frameID, uint8_t frameCount)
{
    Bytes body = {deviceType, 1};
    U16(body, maxSessions);
    U16(body, availableSessions);
    U32(body, partner);
    body.push_back(static_cast<uint8_t>(name.size()));
    body.insert(body.end(), name.begin(), name.end());
    body.push_back(static_cast<uint8_t>(description.size()));
    body.insert(body.end(), description.begin(), description.end());
    body.push_back(frameID);
    body.push_back(frameCount);
    return body;
}

Bytes NORKADiscovery(uint8_t deviceType, const std::string& name, uint32_t address, bool withPartner,
                     bool withPortInfo)
{
    Bytes body = {deviceType, 1, 2, 3, static_cast<uint8_t>(name.size())};
    body.insert(body.end(), name.begin(), name.end());
    for (uint8_t b : {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E}) {
        body.push_back(b);
    }
    U32(body, address);
    body.push_back(withPartner ? 1 : 0);
    // Without a partner the fields are still written, as zeros, so that later fields keep their
    // offsets.
    body.insert(body.end(), 6, withPartner ? 0x22 : 0x00);
    U32(body, withPartner ? address + 1 : 0);
    body.push_back(1); // definitive
    if (withPortInfo) {
        body.push_back(64);
        body.push_back(1);
    }
    return body;
}

} // namespace Bodies

} // namespace OrvelTest
