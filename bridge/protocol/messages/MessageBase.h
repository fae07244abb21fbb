#pragma once

// The message class pattern.
//
// Every matrix message type has one class in Kelto::Message. One object of it
// serves both directions: the sender fills the request parameters (mostly
// held in the data mix-ins of core/MessageDataInterfaces.h) and the base
// frame writer calls SerializeBody; the matrix answers with the same type,
// the factory builds a new object of the class over the datagram, the session
// copies the request's parameters into it (Synchronize) and DeserializeBody
// parses the answer.
//
// A class is written as
//
//   class PollDelayRequest
//       : public MessageBase<PollDelayRequest, MT::POLL_DELAY_RQST, IUsesPortRange> {
//   public:
//       PollDelayRequest() = default;          // mix-ins at their unset values
//       PollDelayRequest(const uint8_t* bytes, size_t length) : MessageBase(bytes, length) {}
//       ...getters and setters...
//   protected:
//       void SerializeBody(uint8_t*& cursor) override;         // request body
//       bool DeserializeBody(const uint8_t*& cursor) override; // answer, through BodyReader
//   };
//
// and its rules are:
// - MessageBase gives the two constructors, the type and the clone
//   (ICloneableMessage, which the base's Clone finds). NonCloneableMessageBase
//   is the same without clone, for the classes that the session sends
//   without keeping a copy. A class whose unset values differ from its
//   mix-ins' sets them in both constructors.
// - Bodies are written with the escaped writers of core/KeltoProtocolUtility.h
//   (the base bounds them to the frame buffer) and read only through
//   BodyReader, which refuses, with a log line, any field past the received
//   body: counts in an answer never drive a read past it.
// - DeserializeBody refuses an answer whose request parameters are unset
//   before reading anything (keeping earlier results), then clears its
//   results, then reads.
// - Shapes that recur (one flag per item of a range, a presence field with
//   values) are family templates in RangeFamilies.h; a class of such a shape
//   derives the family over its MessageBase and only names its getters
//   (BRASKPortRequest in TelephoneInterfaceMessages.h). PollDelayRequest
//   (ResourceConfigMessages.h) is the worked example of a hand-written
//   reader; RangeRecordsRequest beside it reads one model record per item.
// - A class read in ranges names its cap (kMaxCount) and offers
//   CalculateRange(start, end) through the helper of RangeFamilies.h.
// - ToString prints the type name and, for the classes that print fields,
//   "{Label=value, ...}" through FieldPrinter. Passwords, digests and tokens
//   are never printed.
// - Each class is listed once in its group header's KELTO_MESSAGE_CLASSES_<Group>
//   for the factory (messages/MessageClassTable.h).

#include "core/ICloneableMessage.h"
#include "core/KeltoMessage.h"
#include "core/KeltoProtocol.h"
#include "core/MessageDataInterfaces.h"
#include "model/definitions/IntercomDefinitions.h"

#include <memory>

namespace Kelto::Message {

using MT = KeltoProtocol::MessageType;

template <class Self, KeltoProtocol::MessageType Type, class... MixIns>
class MessageBase : public KeltoMessage, public ICloneableMessage<Self>, public MixIns... {
public:
    static constexpr KeltoProtocol::MessageType kMessageType = Type;

    MessageBase() : KeltoMessage(Type) {}
    MessageBase(const uint8_t* bytes, size_t length) : KeltoMessage(bytes, length) {}
    MessageBase(const MessageBase&) = default;
};

template <class Self, KeltoProtocol::MessageType Type, class... MixIns>
class NonCloneableMessageBase : public KeltoMessage, public MixIns... {
public:
    static constexpr KeltoProtocol::MessageType kMessageType = Type;

    NonCloneableMessageBase() : KeltoMessage(Type) {}
    NonCloneableMessageBase(const uint8_t* bytes, size_t length) : KeltoMessage(bytes, length) {}
    NonCloneableMessageBase(const NonCloneableMessageBase&) = default;
};

} // namespace Kelto::Message
