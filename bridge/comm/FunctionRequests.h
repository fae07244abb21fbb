#pragma once

// What the file read-out and the polls ask alike about functions: the chunk
// sizes the matrix answers and the key-assignment colours.

#include "MessageList.h"
#include "model/definitions/IntercomDefinitions.h"

#include <cstdint>
#include <initializer_list>

namespace OrvelComm {

class QueryConfiguration;

namespace FunctionRequests {

constexpr uint32_t kColorChunk = 128;
constexpr uint32_t kRestrictionChunk = 512;
constexpr uint16_t kDescriptionChunk = 20;

// Key-assignment colours of each type in turn, in chunks; SPCL is one item.
// With text colours the matrix is asked for five colour kinds, else one.
void AppendKeyAssignmentColors(MessageList& messages, const QueryConfiguration& configuration,
                               std::initializer_list<IntercomDefinitions::FunctionType> types);

} // namespace FunctionRequests

} // namespace OrvelComm
