#pragma once

// Matrix frames for tests: building the datagrams a matrix sends, reading
// the requests a session sends, and the bodies of the common answers.

#include "comm/UdpEndpoint.h"

#include <cstdint>
#include <string>
#include <vector>

namespace OrvelTest {

using Bytes = std::vector<uint8_t>;

// One frame as a matrix writes it; body bytes as they are meant (the builder
// escapes them and computes the checksum).
struct FrameSpec {
    uint16_t type = 0;
    uint16_t number = 0;
    uint16_t session = 1;
    bool nak = false;
    bool auth = false;
    Bytes body;
};

Bytes BuildFrame(const FrameSpec& spec);

// One request as the fake matrix received it.
struct ReceivedRequest {
    uint16_t type = 0xFFFF;
    uint16_t number = 0;
    uint16_t session = 0;
    bool resend = false;
    Bytes body; // unescaped
    Bytes datagram;
    OrvelComm::UdpEndpoint from;
};

// False for a datagram that holds no frame.
bool ParseRequest(const Bytes& datagram, ReceivedRequest& request);

// An answer frame to request: same type and number, the given body and flags.
Bytes AnswerTo(const ReceivedRequest& request, const Bytes& body = {}, bool nak = false, bool auth = false,
               uint16_t session = 1);

// Answer bodies.
namespace Bodies {
void U16(Bytes& body, uint16_t value);
void U32(Bytes& body, uint32_t value);
// Identity answer in the new form: operation, status flags, version 0.
// Status bits: 4 new identity request supported, 12 secure login offered.
Bytes Identity(uint8_t operation = 173, uint16_t status = 0);
Bytes IPParameters(uint32_t leftAddress = 0x0A000001);
// Capability answer with the given capability numbers (older numbering) set.
Bytes Capabilities(const std::vector<uint16_t>& numbers);
Bytes EmptyAlphas();
Bytes LoginToken(const Bytes& token);
Bytes LoginResult(bool success, bool administrator, bool restrictionFileRequired);
Bytes ActivateQuery(uint8_t status);
Bytes NetworkBroadcast(uint8_t deviceType, const std::string& name, const std::string& description,
                       uint32_t partner = 0, uint16_t maxSessions = 8, uint16_t availableSessions = 7,
                       uint8_t frameID = 1, uint8_t frameCount = 1);
// Directed-discovery answer; withPortInfo false ends it after the definitive flag.
Bytes NORKADiscovery(uint8_t deviceType, const std::string& name, uint32_t address, bool withPartner,
                     bool withPortInfo);
} // namespace Bodies

} // namespace OrvelTest
