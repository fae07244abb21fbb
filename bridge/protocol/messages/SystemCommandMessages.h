#pragma once

// Activation, replication, logging, audit and alarm commands.

#include "messages/MessageBase.h"

#include <Poco/DateTime.h>

#include <cstdint>

namespace Kelto::Message {

// Signed logging status code; 255 (-1) is the value of a new message.
using LoggingStatusCode = KeltoProtocol::LoggingStatus;

class ActivateAll : public MessageBase<ActivateAll, MT::ACTIVATE_ALL> {
public:
    using MessageBase::MessageBase;
    ActivateAll() = default;
    void SetSupportsEnhancedActivate(bool supports) { supportsEnhancedActivate_ = supports; }
    void SetSaveToFlash(bool save) { saveToFlash_ = save; }

protected:
    void SerializeBody(uint8_t*& cursor) override;

private:
    bool supportsEnhancedActivate_ = false;
    bool saveToFlash_ = false;
};

class ActivateQuery : public MessageBase<ActivateQuery, MT::ACTIVATE_QUERY> {
public:
    using MessageBase::MessageBase;
    ActivateQuery() = default;
    // 1 finished, 2 busy, 3 other answer, 4 empty answer; 0 before an answer.
    uint32_t GetStatus() const { return status_; }

protected:
    bool DeserializeBody(const uint8_t*& cursor) override;

private:
    uint32_t status_ = 0;
};

class AbortAll : public MessageBase<AbortAll, MT::ABORT_ALL> {
public:
    using MessageBase::MessageBase;
    AbortAll() = default;
};

class ReplicateStart : public NonCloneableMessageBase<ReplicateStart, MT::REPLICATE_START> {
public:
    using NonCloneableMessageBase::NonCloneableMessageBase;
    ReplicateStart() = default;
};

class ReplicateApply : public NonCloneableMessageBase<ReplicateApply, MT::REPLICATE_APPLY> {
public:
    using NonCloneableMessageBase::NonCloneableMessageBase;
    ReplicateApply() = default;
};

// Sets the matrix's log clock (UTC).
class LogDTSet : public NonCloneableMessageBase<LogDTSet, MT::LOG_DT_SET> {
public:
    using NonCloneableMessageBase::NonCloneableMessageBase;
    LogDTSet() = default;
    void SetDateAndTime(const Poco::DateTime& dateTime) { dateTime_ = dateTime; }
    void SetTimeToNow() { dateTime_ = Poco::DateTime(); }

protected:
    void SerializeBody(uint8_t*& cursor) override;

private:
    Poco::DateTime dateTime_;
};

class LoggingStatusRequest : public MessageBase<LoggingStatusRequest, MT::LOG_STAT_RQST> {
public:
    using MessageBase::MessageBase;
    LoggingStatusRequest() = default;
    LoggingStatusCode GetLoggingStatus() const { return status_; }

protected:
    bool DeserializeBody(const uint8_t*& cursor) override;

private:
    LoggingStatusCode status_ = static_cast<LoggingStatusCode>(-1);
};

class LoggingStatusSet : public NonCloneableMessageBase<LoggingStatusSet, MT::LOG_STAT_SET> {
public:
    using NonCloneableMessageBase::NonCloneableMessageBase;
    LoggingStatusSet() = default;
    void SetLoggingStatus(LoggingStatusCode status) { status_ = status; }

protected:
    void SerializeBody(uint8_t*& cursor) override;

private:
    LoggingStatusCode status_ = static_cast<LoggingStatusCode>(-1);
};

class AuditLogCompleteSet : public MessageBase<AuditLogCompleteSet, MT::AUDIT_LOG_COMP_SET> {
public:
    using MessageBase::MessageBase;
    AuditLogCompleteSet() = default;
};

class AuditLogUserSet : public NonCloneableMessageBase<AuditLogUserSet, MT::AUDIT_LOG_USER_SET> {
public:
    using NonCloneableMessageBase::NonCloneableMessageBase;
    AuditLogUserSet() = default;
};

class LastFilenameRequest : public MessageBase<LastFilenameRequest, MT::LAST_FILENAME_RQST> {
public:
    using MessageBase::MessageBase;
    LastFilenameRequest() = default;
};

class AlarmPoolRequest : public MessageBase<AlarmPoolRequest, MT::ALARM_POOL_RQST> {
public:
    using MessageBase::MessageBase;
    AlarmPoolRequest() = default;
};

class AlarmTextRequest : public MessageBase<AlarmTextRequest, MT::ALARM_TEXT_RQST> {
public:
    using MessageBase::MessageBase;
    AlarmTextRequest() = default;
};

} // namespace Kelto::Message

// The classes the factory builds from a received frame (messages/MessageClassTable.h).
#define KELTO_MESSAGE_CLASSES_SystemCommand(X)                                                                      \
    X(ACTIVATE_ALL, ActivateAll)                                                                                    \
    X(ACTIVATE_QUERY, ActivateQuery)                                                                                \
    X(ABORT_ALL, AbortAll)                                                                                          \
    X(REPLICATE_START, ReplicateStart)                                                                              \
    X(REPLICATE_APPLY, ReplicateApply)                                                                              \
    X(LOG_DT_SET, LogDTSet)                                                                                         \
    X(LOG_STAT_RQST, LoggingStatusRequest)                                                                          \
    X(LOG_STAT_SET, LoggingStatusSet)                                                                               \
    X(AUDIT_LOG_COMP_SET, AuditLogCompleteSet)                                                                      \
    X(AUDIT_LOG_USER_SET, AuditLogUserSet)                                                                          \
    X(LAST_FILENAME_RQST, LastFilenameRequest)                                                                      \
    X(ALARM_POOL_RQST, AlarmPoolRequest)                                                                            \
    X(ALARM_TEXT_RQST, AlarmTextRequest)
