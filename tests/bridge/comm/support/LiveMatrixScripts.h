#pragma once

// The fake matrix scripted as a live matrix that a bridge connects to, logs
// in to and applies changes on: for the tests of the data sources, of the
// real bridge program, and of the client against it.

#include "FakeMatrix.h"

#include <cstdint>
#include <string>
#include <vector>

namespace OrvelTest {

constexpr uint16_t kEstablish = 218, kSingleByte = 219, kCapabilities = 93, kIPParameters = 220, kAlphas = 9,
                   kVolumes = 96, kExclusiveRequest = 46, kAbortAll = 4, kActivateAll = 3, kActivateQuery = 56,
                   kExclusiveClear = 47, kLogin = 257;
extern const uint16_t kTallySet;
extern const uint16_t kTallyRead;

// Capability numbers (older numbering) that pass the session's checks.
std::vector<uint16_t> PassingCapabilities();

// A matrix that answers the connection, asks for a plain login and accepts
// it, and carries out change batches (party line 2's local tally reads back on).
void ScriptLiveMatrix(FakeMatrix& matrix);

// The matrix is gone: nothing is answered any more.
void Silence(FakeMatrix& matrix);

// A small one-frame matrix in the new identity form (layout version 10),
// named "FAKE": `ports` ports named "LP01", "LP02", ... and `partyLines`
// unnamed party lines, one keypanel and one setup page of four keys per port;
// every other read-out is answered for the range it asked, with every value
// zero.
struct SmallMatrix {
    uint16_t ports = 8;
    uint16_t partyLines = 4;
    // Key labels: the matrix offers them to this many ports, so many each.
    uint16_t portsWithLabels = 0;
    uint16_t labelsPerPort = 0;
};
void ScriptSmallLiveMatrix(FakeMatrix& matrix, const SmallMatrix& shape = {});
// The name the small matrix gives a port (counted from 0).
std::string SmallMatrixPortName(uint16_t port);

} // namespace OrvelTest
