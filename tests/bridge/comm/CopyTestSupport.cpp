#include "CopyTestSupport.h"

#include "core/CapabilityUtility.h"
#include "core/KeltoProtocolUtility.h"
#include "messages/DeviceInfoMessages.h"
#include "messages/KeltoMessageFactory.h"
#include "messages/SingleByteRequest.h"


namespace CopyTest {

Body& Body::U8(uint8_t value)
{
    if (Kelto::KeltoProtocolUtility::CharacterNeedsEscaped(value)) {
        _raw.push_back(0xDA);
    }
    _raw.push_back(value);
    return *this;
}

Body& Body::U16(uint16_t value)
{
    return U8(static_cast<uint8_t>(value >> 8)).U8(static_cast<uint8_t>(value));
}

Body& Body::U32(uint32_t value)
{
    return U16(static_cast<uint16_t>(value >> 16)).U16(static_cast<uint16_t>(value));
}

Body& Body::Text(const std::string& text, size_t width)
{
    for (size_t i = 0; i < width; ++i) {
        U8(i < text.size() ? static_cast<uint8_t>(text[i]) : static_cast<uint8_t>(' '));
    }
    return *this;
}

std::vector<uint8_t> Datagram(uint16_t type, const Body& body, uint16_t number)
{
    const std::vector<uint8_t> header = {0x00, 0x01, static_cast<uint8_t>(type & 0xFF),
                                         static_cast<uint8_t>(((type >> 4) & 0x30) | ((number >> 8) & 0x07)),
                                         static_cast<uint8_t>(number & 0xFF)};
    std::vector<uint8_t> datagram = {0xD5};
    for (uint8_t byte : header) {
        if (Kelto::KeltoProtocolUtility::CharacterNeedsEscaped(byte)) {
            datagram.push_back(0xDA);
        }
        datagram.push_back(byte);
    }
    datagram.insert(datagram.end(), body.Raw().begin(), body.Raw().end());
    datagram.push_back(0x00);
    datagram.push_back(0xDD);
    return datagram;
}

std::unique_ptr<Kelto::KeltoMessage> Receive(const Kelto::KeltoMessage& request, const std::vector<uint8_t>& datagram)
{
    auto message = Kelto::KeltoMessageFactory::Create(datagram.data(), datagram.size());
    if (!message) {
        throw std::runtime_error("the factory refused the datagram");
    }
    message->Synchronize(request);
    if (!message->Deserialize()) {
        throw std::runtime_error("the answer was refused by its reader");
    }
    return message;
}

Body Identity::ToBody() const
{
    using Kelto::Message::SingleByteRequest;
    Body body;
    if (!newID) {
        // Old form: status byte, INs, Outs, ports, twelve byte counts, digital
        // inputs, DIMs, groups, special function bitmap.
        body.U8(SingleByteRequest::IDRequest).U8(static_cast<uint8_t>(status)).U16(ports).U16(ports).U16(ports);
        for (uint16_t value : {uint16_t(0), partyLines, ifbs, specialLists, relays, isos, slFunctions, frames, ioCards,
                               tavs, setupPagesPerPort, panelsPerPort}) {
            body.U8(static_cast<uint8_t>(value));
        }
        return body.U16(digitalInputs).U8(static_cast<uint8_t>(dims)).U8(0).U32(0xFFF);
    }
    body.U8(SingleByteRequest::NewIDRequest).U16(status).U16(24);
    for (uint16_t value : {ports, partyLines, ifbs, specialLists, relays, isos, groups, uplResources, specialFunctions,
                           digitalInputs, blockInhibits, uplStatements, dims, slFunctions, frames, ioCards, tavs,
                           panelsPerPort, setupPagesPerPort, keys, talkLevels, listenLevels}) {
        body.U16(value);
    }
    body.U16(static_cast<uint16_t>(configFlags)).U16(autoDials).U16(alphaCharacters);
    body.U16(1).U16(2).U16(3).U16(0); // alpha change counters, old max matrices
    body.U16(4);                      // wide alpha change counter
    body.U16(assignmentGroups).U16(ifbSpecialLists);
    for (uint16_t value : portsInFrame) {
        body.U16(value);
    }
    body.U16(portsWithLabels).U16(maxLabelsPerPort).Text(name, 4).U16(myFrameID).U16(0).U16(0);
    for (uint16_t value : slotsInFrame) {
        body.U16(value);
    }
    for (uint16_t value : frameTypes) {
        body.U16(value);
    }
    body.U16(static_cast<uint16_t>(configFlags >> 16));
    for (int frame = 8; frame < 10; ++frame) {
        body.U16(0).U16(0).U16(0);
    }
    body.U16(maxMatrices).U16(5060).U16(0).U16(maxEnhancedTallies).U16(maxFixedTallies).U16(1).U16(0);
    body.U16(tav4186).U16(tav4186Pages).U16(portsWithRemoteVols).U16(remoteVolsPerPort).U16(deviceType);
    return body;
}

std::unique_ptr<Kelto::KeltoMessage> IdentityAnswer(const Identity& identity)
{
    using Kelto::Message::SingleByteRequest;
    const SingleByteRequest request(identity.newID ? SingleByteRequest::NewIDRequest : SingleByteRequest::IDRequest);
    return Receive(request, Datagram(static_cast<uint16_t>(SingleByteRequest::kMessageType), identity.ToBody()));
}

std::unique_ptr<Kelto::KeltoMessage> CapabilityAnswer(const std::set<int>& present)
{
    Kelto::Message::CapabilityRequest bits;
    for (uint16_t number = 0; number < Kelto::Message::CapabilityRequest::kCapabilityBits; ++number) {
        const auto mapped = static_cast<int>(Kelto::CapabilityUtility::MapVESKCapabilityToKeltoCapability(number));
        bits.SetVESKCapability(number, present.count(mapped) != 0);
    }
    Body body;
    for (uint16_t byte = 0; byte < Kelto::Message::CapabilityRequest::kCapabilityBits / 8; ++byte) {
        uint8_t value = 0;
        for (int bit = 0; bit < 8; ++bit) {
            if (bits.HasVESKCapability(static_cast<uint16_t>(byte * 8 + bit))) {
                value = static_cast<uint8_t>(value | (1U << bit));
            }
        }
        body.U8(value);
    }
    return Receive(Kelto::Message::CapabilityRequest(),
                   Datagram(static_cast<uint16_t>(Kelto::Message::CapabilityRequest::kMessageType), body));
}

} // namespace CopyTest
