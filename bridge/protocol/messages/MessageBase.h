#pragma once

// The message class pattern.
//
// Every matrix message type has one class in Kelto::Message. One object of it
// serves both directions: the sender fills the request parameters (mostly held
// in the data mix-ins of core/MessageDataInterfaces.h) and the base frame writer calls
// SerializeBody; the matrix answers with the same type, the factory builds a
// new object of the class over the datagram, the session copies the request's
// parameters into it (Synchronize) and DeserializeBody parses the answer.
//
// A class is written as
//
//   class PollDelayRequest
//       : public MessageBase<PollDelayRequest, KeltoProtocol::MessageType::POLL_DELAY_RQST, IUsesPortRange> {
//   public:
//       PollDelayRequest() { SetRangeStart(0xFFFF); SetRangeCount(0xFFFF); }   // unset values of this class
//       using MessageBase::MessageBase;                               // received-datagram constructor
//       ...getters and setters...
//   protected:
//       void SerializeBody(uint8_t*& cursor) override;                // request body
//       bool DeserializeBody(const uint8_t*& cursor) override;        // answer body, through BodyReader
//   };
//
// and its rules are:
// - MessageBase gives the two constructors, the type, and the clone
//   (ICloneableMessage, which the base's Clone finds); NonCloneableMessageBase is the same without clone
//   for the classes that the session sends without keeping a copy.
// - Bodies are written with the escaped writers of core/KeltoProtocolUtility.h
//   (the base bounds them to the frame buffer) and read only through
//   BodyReader, which refuses, with a log line, any field past the received
//   body: counts in an answer never drive a read past it.
// - DeserializeBody refuses an answer whose request parameters are unset
//   before reading anything, then clears its results, then reads.
// - Shapes that recur (one flag per item of a range, a presence field with
//   values, a fixed record per item) are family templates in RangeFamilies.h;
//   a class of such a shape derives the family over its MessageBase and only
//   names its getters. PollDelayRequest (ResourceConfigMessages.h) is a worked example of
//   a class with a hand-written reader; BRASKPortRequest
//   (TelephoneInterfaceMessages.h) one built on a family template.
// - A class read in ranges names its cap (kMaxCount) and offers
//   CalculateRange(start, end) through the helper of RangeFamilies.h.
// - ToString prints the type name, and for the classes that print fields,
//   "{Label=value, ...}" through FieldPrinter. Passwords, digests and tokens
//   are never printed.
// - Each class is listed once in MessageClasses.def for the factory.

#include "core/ICloneableMessage.h"
#include "core/KeltoMessage.h"
#include "core/KeltoProtocol.h"
#include "core/MessageDataInterfaces.h"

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
