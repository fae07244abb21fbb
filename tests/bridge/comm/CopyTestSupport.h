#pragma once

// Helpers of the configuration copy tests: answers written byte by byte as a
// matrix sends them, read back through the message factory as the session
// reads them, and the identity and capability answers most tests start from.

#include "core/Capability.h"
#include "core/KeltoMessage.h"

#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace CopyTest {

// An answer body field by field, escaped as the matrix escapes it.
class Body {
public:
    Body& U8(uint8_t value);
    Body& U16(uint16_t value);
    Body& U32(uint32_t value);
    Body& Text(const std::string& text, size_t width);
    const std::vector<uint8_t>& Raw() const { return _raw; }

private:
    std::vector<uint8_t> _raw;
};

// A received datagram of the type around the body.
std::vector<uint8_t> Datagram(uint16_t type, const Body& body, uint16_t number = 1);

// Parses the datagram through the factory, synchronised with the request,
// as the session does; throws when the factory or the reader refuses it.
std::unique_ptr<Kelto::KeltoMessage> Receive(const Kelto::KeltoMessage& request, const std::vector<uint8_t>& datagram);

template <class Answer>
std::unique_ptr<Answer> ReceiveAs(const Kelto::KeltoMessage& request, const Body& body)
{
    auto message = Receive(request, Datagram(static_cast<uint16_t>(Answer::kMessageType), body));
    auto* answer = dynamic_cast<Answer*>(message.get());
    if (answer == nullptr) {
        throw std::runtime_error("answer of another class");
    }
    message.release();
    return std::unique_ptr<Answer>(answer);
}

// The identity answer (new form, layout version 24) with the values below.
struct Identity {
    uint16_t status = 0x1010; // new identity request and secure login supported
    uint16_t ports = 64, partyLines = 8, ifbs = 4, specialLists = 6, relays = 16, isos = 2, groups = 0,
             uplResources = 3, specialFunctions = 12, digitalInputs = 5, blockInhibits = 0, uplStatements = 7,
             dims = 12, slFunctions = 4, frames = 1, ioCards = 2, tavs = 3, panelsPerPort = 4, setupPagesPerPort = 4,
             keys = 16, talkLevels = 2, listenLevels = 1;
    uint32_t configFlags = 0;
    uint16_t autoDials = 9;
    uint16_t alphaCharacters = 6;
    uint16_t assignmentGroups = 10, ifbSpecialLists = 11;
    std::array<uint16_t, 8> portsInFrame{64, 0, 0, 0, 0, 0, 0, 0};
    uint16_t portsWithLabels = 0, maxLabelsPerPort = 0;
    std::string name = "ICOM";
    uint16_t myFrameID = 0;
    std::array<uint16_t, 8> slotsInFrame{};
    std::array<uint16_t, 8> frameTypes{};
    uint16_t maxMatrices = 31;
    uint16_t maxEnhancedTallies = 20, maxFixedTallies = 10;
    uint16_t tav4186 = 5, tav4186Pages = 6;
    uint16_t portsWithRemoteVols = 0, remoteVolsPerPort = 0;
    uint16_t deviceType = 2;
    bool newID = true; // false: the keepalive (old form)

    Body ToBody() const;
};

std::unique_ptr<Kelto::KeltoMessage> IdentityAnswer(const Identity& identity);

// A capability answer reporting the given capabilities present and every
// other capability of the 240 numbers absent.
std::unique_ptr<Kelto::KeltoMessage> CapabilityAnswer(const std::set<int>& present);

// The answer to a request: a datagram of the request's type with this body,
// received against the request.
template <class Request>
std::unique_ptr<Kelto::KeltoMessage> Answer(const Request& request, const Body& body)
{
    return Receive(request, Datagram(static_cast<uint16_t>(Request::kMessageType), body));
}

} // namespace CopyTest
