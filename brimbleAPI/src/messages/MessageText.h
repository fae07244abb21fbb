#pragma once

#include "ZorvanMessage.h"

#include <string>

namespace BrimbleMessages {

// The compact JSON text of a message, byte for byte
// BrimbleUtilities::ToCompactJson(*message.Serialize()). A class whose Serialize
// writes the envelope and its field list is written straight from that list,
// without building its document (which is left as it was); any other class
// goes through Serialize.
std::string ToCompactJson(const ZorvanMessage& message);

} // namespace BrimbleMessages
