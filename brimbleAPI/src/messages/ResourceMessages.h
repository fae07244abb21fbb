#pragma once

// Resources and matrices: lists, single updates, change and reset requests and
// the change response they share.

#include "Enumerations.h"
#include "RecordMessages.h"
#include "data/Matrix.h"
#include "data/Resource.h"
#include "data/ResourceChange.h"

namespace BrimbleMessages {

namespace Keys {
inline constexpr char Resource[] = "resource";
inline constexpr char ResourceUpdate[] = "resourceUpdate";
inline constexpr char Matrix[] = "matrix";
} // namespace Keys

class ResourceListResponse
    : public RecordListMessage<BrimbleAPI::MessageTypes::ResourceListResponse, Data::Resource, Keys::Resource> {
public:
    using RecordListMessage::RecordListMessage;
    ORVEL_MESSAGE_LIST_ACCESSORS(Data::Resource, Resources)

    // The resources a key can be assigned to, in list order.
    std::vector<Data::Resource> GetAssignableResources() const;
    std::vector<Data::Resource> GetInputAlphas() const;
    std::vector<Data::Resource> GetAssignmentGroupResources() const;
};

// Each resource names its target and sets only the members to change.
class ResourceChangeRequest
    : public RecordListMessage<BrimbleAPI::MessageTypes::ResourceChangeRequest, Data::Resource, Keys::Resource> {
public:
    using RecordListMessage::RecordListMessage;
    ORVEL_MESSAGE_LIST_ACCESSORS(Data::Resource, Resources)
};

// Each resource names its target; its set members select what is reset.
class ResourceResetRequest
    : public RecordListMessage<BrimbleAPI::MessageTypes::ResourceResetRequest, Data::Resource, Keys::Resource> {
public:
    using RecordListMessage::RecordListMessage;
    ORVEL_MESSAGE_LIST_ACCESSORS(Data::Resource, Resources)
};

class ResourceUpdate
    : public RecordMessage<BrimbleAPI::MessageTypes::ResourceUpdate, Data::Resource, Keys::ResourceUpdate> {
public:
    using RecordMessage::RecordMessage;
    ORVEL_MESSAGE_RECORD_ACCESSORS(Data::Resource, Resource)
};

class MatrixListResponse
    : public RecordListMessage<BrimbleAPI::MessageTypes::MatrixListResponse, Data::Matrix, Keys::Matrix> {
public:
    using RecordListMessage::RecordListMessage;
    ORVEL_MESSAGE_LIST_ACCESSORS(Data::Matrix, Matrixes)
};

class MatrixResourceUpdate
    : public RecordMessage<BrimbleAPI::MessageTypes::MatrixResourceUpdate, Data::Matrix, Keys::Matrix> {
public:
    using RecordMessage::RecordMessage;
    ORVEL_MESSAGE_RECORD_ACCESSORS(Data::Matrix, Matrix)
};

// Answers resource change, reset and Excel import requests.
class ResourceChangeResponse : public ZorvanMessage, public Interface::IHasChangeStatistics {
public:
    ResourceChangeResponse();
    ORVEL_MESSAGE_IO_DECL(ResourceChangeResponse)

    BrimbleAPI::ResourceChangeResponseSummary GetResult() const { return result_; }
    void SetResult(BrimbleAPI::ResourceChangeResponseSummary result) { result_ = result; }
    std::vector<Data::ResourceChange>& GetResourceChanges() { return resourceChanges_; }
    const std::vector<Data::ResourceChange>& GetResourceChanges() const { return resourceChanges_; }
    void SetResourceChanges(const std::vector<Data::ResourceChange>& changes) { resourceChanges_ = changes; }
    int GetPendingChangeCount() const { return GetChangeStatistics().GetPendingChangeCount(); }
    void SetPendingChangeCount(int count) { GetChangeStatistics().SetPendingChangeCount(count); }

private:
    ORVEL_MESSAGE_FIELDS_DECL
    {
        visit("result", self.result_);
        visit("resourceChange", self.resourceChanges_);
    }

    // 4 ("Unspecified") until the bridge sets a result.
    BrimbleAPI::ResourceChangeResponseSummary result_ = BrimbleAPI::ResourceChangeResponseSummary(4);
    std::vector<Data::ResourceChange> resourceChanges_;
};

} // namespace BrimbleMessages
