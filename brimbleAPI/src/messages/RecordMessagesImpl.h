/*
 * Defines how the shared message templates read themselves from JSON and write themselves back.
 * Each constructor passes the received value to its bases and then reads the class's field list;
 * each Serialize takes the document from ZorvanMessage and adds the field list to it. An area's
 * .cpp file must include this header before its explicit instantiations, or they have no bodies to
 * emit.
 */
#pragma once

// Definitions of the shared message templates; included by the area .cpp files
// that instantiate them.

#include "FieldIO.h"
#include "RecordMessages.h"

namespace BrimbleMessages {

template <BrimbleAPI::MessageTypes Type, class R, const char* Key>
RecordMessage<Type, R, Key>::RecordMessage(const Json::Value* received) : ZorvanMessage(received)
{
    ReadFields(*this, received);
}

template <BrimbleAPI::MessageTypes Type, class R, const char* Key>
Json::Value* RecordMessage<Type, R, Key>::Serialize() const
{
    return WriteFields(*this, ZorvanMessage::Serialize());
}

template <BrimbleAPI::MessageTypes Type, class R, const char* Key, class Result, int DefaultResult>
RecordResultMessage<Type, R, Key, Result, DefaultResult>::RecordResultMessage(const Json::Value* received)
    : ZorvanMessage(received)
{
    // Member initialisers have already run, so result_ holds DefaultResult when the received value
    // is null or not an object.
    ReadFields(*this, received);
}

template <BrimbleAPI::MessageTypes Type, class R, const char* Key, class Result, int DefaultResult>
Json::Value* RecordResultMessage<Type, R, Key, Result, DefaultResult>::Serialize() const
{
    return WriteFields(*this, ZorvanMessage::Serialize());
}

template <BrimbleAPI::MessageTypes Type, class R, const char* Key, class Result, int DefaultResult>
ChangeResultMessage<Type, R, Key, Result, DefaultResult>::ChangeResultMessage(const Json::Value* received)
    : ZorvanMessage(received), IHasChangeStatistics(received)
{
    // Covers the record and result only; the statistics were read by the IHasChangeStatistics
    // constructor.
    ReadFields(*this, received);
}

template <BrimbleAPI::MessageTypes Type, class R, const char* Key, class Result, int DefaultResult>
Json::Value* ChangeResultMessage<Type, R, Key, Result, DefaultResult>::Serialize() const
{
    Json::Value* document = ZorvanMessage::Serialize();
    // The statistics are not in the field list, so without this call they would be missing from
    // the document. It needs the document that the base has just returned.
    SerializeParameter(document);
    return WriteFields(*this, document);
}

template <BrimbleAPI::MessageTypes Type, class R, const char* Key>
RecordListMessage<Type, R, Key>::RecordListMessage(const Json::Value* received) : ZorvanMessage(received)
{
    ReadFields(*this, received);
}

template <BrimbleAPI::MessageTypes Type, class R, const char* Key>
Json::Value* RecordListMessage<Type, R, Key>::Serialize() const
{
    return WriteFields(*this, ZorvanMessage::Serialize());
}

template <BrimbleAPI::MessageTypes Type, class R, const char* Key, int DefaultResponseId>
RecordListResponse<Type, R, Key, DefaultResponseId>::RecordListResponse(const Json::Value* received)
    : ZorvanMessage(received)
{
    // As with the result above, responseId_ keeps DefaultResponseId when there is no object to
    // read.
    ReadFields(*this, received);
}

template <BrimbleAPI::MessageTypes Type, class R, const char* Key, int DefaultResponseId>
Json::Value* RecordListResponse<Type, R, Key, DefaultResponseId>::Serialize() const
{
    return WriteFields(*this, ZorvanMessage::Serialize());
}

} // namespace BrimbleMessages
