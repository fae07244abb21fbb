#pragma once

// Templates for the message shapes that many areas share: one record under one
// key, a record with a result, a record with a result and the change
// statistics, and a list of records. Each area's classes derive from one of
// them and add only the accessors the area names. The definitions live in
// RecordMessagesImpl.h and are instantiated by each area's .cpp file.

#include "ZorvanMessage.h"
#include "interface/IHasChangeStatistics.h"

#include <vector>

namespace BrimbleMessages {

// Named accessors for the record of a one-record message.
#define ORVEL_MESSAGE_RECORD_ACCESSORS(Type, Name)          \
    Type& Get##Name() { return Record(); }                  \
    const Type& Get##Name() const { return Record(); }      \
    void Set##Name(const Type& value) { Record() = value; }

// Named accessors for the list of a list message.
#define ORVEL_MESSAGE_LIST_ACCESSORS(Type, Name)                        \
    std::vector<Type>& Get##Name() { return List(); }                   \
    const std::vector<Type>& Get##Name() const { return List(); }       \
    void Set##Name(const std::vector<Type>& value) { List() = value; }

// One record, always written under Key; read only from a JSON object.
template <BrimbleAPI::MessageTypes Type, class R, const char* Key>
class RecordMessage : public ZorvanMessage {
public:
    RecordMessage() : ZorvanMessage(Type) {}
    explicit RecordMessage(const R& record) : ZorvanMessage(Type), record_(record) {}
    ORVEL_MESSAGE_IO_DECL(RecordMessage)

protected:
    R& Record() { return record_; }
    const R& Record() const { return record_; }

private:
    ORVEL_MESSAGE_FIELDS_DECL
    {
        visit(Key, self.record_);
    }

    R record_;
};

// One record and a result under "result".
template <BrimbleAPI::MessageTypes Type, class R, const char* Key, class Result, int DefaultResult>
class RecordResultMessage : public ZorvanMessage {
public:
    RecordResultMessage() : ZorvanMessage(Type) {}
    explicit RecordResultMessage(const R& record) : ZorvanMessage(Type), record_(record) {}
    ORVEL_MESSAGE_IO_DECL(RecordResultMessage)

    Result GetResult() const { return result_; }
    void SetResult(Result result) { result_ = result; }

protected:
    R& Record() { return record_; }
    const R& Record() const { return record_; }

private:
    ORVEL_MESSAGE_FIELDS_DECL
    {
        visit(Key, self.record_);
        visit("result", self.result_);
    }

    R record_;
    Result result_ = static_cast<Result>(DefaultResult);
};

// A change response: the change statistics, one record and a result.
template <BrimbleAPI::MessageTypes Type, class R, const char* Key, class Result, int DefaultResult>
class ChangeResultMessage : public ZorvanMessage, public Interface::IHasChangeStatistics {
public:
    ChangeResultMessage() : ZorvanMessage(Type) {}
    explicit ChangeResultMessage(const R& record) : ZorvanMessage(Type), record_(record) {}
    ORVEL_MESSAGE_IO_DECL(ChangeResultMessage)

    Result GetResult() const { return result_; }
    void SetResult(Result result) { result_ = result; }
    // The count of all pending changes of the connection.
    int GetPendingChangeCount() const { return GetChangeStatistics().GetPendingChangeCount(); }
    void SetPendingChangeCount(int count) { GetChangeStatistics().SetPendingChangeCount(count); }

protected:
    R& Record() { return record_; }
    const R& Record() const { return record_; }

    // The pending count of one entity's counter; 0 (and nothing added) when absent.
    int CounterOf(BrimbleAPI::ResourceType type, int index) const
    {
        const auto* counter = GetChangeStatistics().FindResourceCounter(type, index);
        return counter != nullptr ? counter->GetPendingChangeCount() : 0;
    }
    void SetCounterOf(BrimbleAPI::ResourceType type, int index, int count)
    {
        GetChangeStatistics().FindOrCreateResourceCounter(type, index).SetPendingChangeCount(count);
    }

private:
    ORVEL_MESSAGE_FIELDS_DECL
    {
        visit(Key, self.record_);
        visit("result", self.result_);
    }

    R record_;
    Result result_ = static_cast<Result>(DefaultResult);
};

// A list of records in append form under Key.
template <BrimbleAPI::MessageTypes Type, class R, const char* Key>
class RecordListMessage : public ZorvanMessage {
public:
    RecordListMessage() : ZorvanMessage(Type) {}
    ORVEL_MESSAGE_IO_DECL(RecordListMessage)

protected:
    std::vector<R>& List() { return list_; }
    const std::vector<R>& List() const { return list_; }

private:
    ORVEL_MESSAGE_FIELDS_DECL
    {
        visit(Key, self.list_);
    }

    std::vector<R> list_;
};

// A list of records under Key and the id of the request answered, under "responseId".
template <BrimbleAPI::MessageTypes Type, class R, const char* Key, int DefaultResponseId>
class RecordListResponse : public ZorvanMessage {
public:
    RecordListResponse() : ZorvanMessage(Type) {}
    ORVEL_MESSAGE_IO_DECL(RecordListResponse)

    int GetResponseId() const { return responseId_; }
    void SetResponseId(int id) { responseId_ = id; }

protected:
    std::vector<R>& List() { return list_; }
    const std::vector<R>& List() const { return list_; }

private:
    ORVEL_MESSAGE_FIELDS_DECL
    {
        visit("responseId", self.responseId_);
        visit(Key, self.list_);
    }

    std::vector<R> list_;
    int responseId_ = DefaultResponseId;
};

} // namespace BrimbleMessages
