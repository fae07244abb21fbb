#pragma once

#include "MessageTypes.h"

#include <memory>

namespace Json {
class Value;
}

namespace BrimbleMessages {

struct FieldAccess;

// The JSON constructor and Serialize that every message class declares.
#define ORVEL_MESSAGE_IO_DECL(Class)                 \
    explicit Class(const Json::Value* received);     \
    Json::Value* Serialize() const override;

// Opens the inline field list of a message class (see FieldIO.h), followed by
// its body: { visit("key", self.member_); ... }
#define ORVEL_MESSAGE_FIELDS_DECL                   \
    friend struct ::BrimbleMessages::FieldAccess;   \
    template <class Self, class Visit>              \
    static void VisitFields(Self& self, Visit&& visit)

// Base of every API message: its type and the JSON document it is written into.
class ZorvanMessage {
public:
    ZorvanMessage();
    explicit ZorvanMessage(BrimbleAPI::MessageTypes type);
    // Reads only "messageType"; the received object is neither kept nor owned.
    explicit ZorvanMessage(const Json::Value* received);
    // A copy shares the document of the message it copies.
    ZorvanMessage(const ZorvanMessage& other) = default;
    ZorvanMessage& operator=(const ZorvanMessage& other) = default;
    virtual ~ZorvanMessage();

    BrimbleAPI::MessageTypes GetMessageType() const { return type_; }
    void SetMessageType(BrimbleAPI::MessageTypes type) { type_ = type; }

    // Starts from an empty document every time, so serialising the same object
    // again (or for several receivers) gives the same text. Subclasses call their
    // base first and then add their own keys to the returned document.
    virtual Json::Value* Serialize() const;

protected:
    Json::Value& Document() const { return *document_; }

private:
    std::shared_ptr<Json::Value> document_;
    BrimbleAPI::MessageTypes type_ = BrimbleAPI::MaxSize;
};

} // namespace BrimbleMessages
