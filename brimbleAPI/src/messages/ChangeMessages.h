#pragma once

// Apply, clear and preview of a connection's pending changes.

#include "Enumerations.h"
#include "ZorvanMessage.h"
#include "data/ResourceAddress.h"
#include "interface/IHasChangeStatistics.h"

#include <string>
#include <vector>

namespace BrimbleMessages {

// One line of text per pending change.
class PreviewChangesResponse : public ZorvanMessage {
public:
    PreviewChangesResponse();
    ORVEL_MESSAGE_IO_DECL(PreviewChangesResponse)

    const std::vector<std::string>& GetChanges() const { return changes_; }
    void SetChanges(const std::vector<std::string>& changes) { changes_ = changes; }

private:
    std::vector<std::string> changes_;
};

// Applies (even types) or clears (odd types) pending changes, for the listed
// resources where the type is resource-specific.
class ChangeRequest : public ZorvanMessage {
public:
    explicit ChangeRequest(BrimbleAPI::ChangeType type);
    ORVEL_MESSAGE_IO_DECL(ChangeRequest)

    BrimbleAPI::ChangeType GetType() const { return type_; }
    std::vector<Data::ResourceAddress>& GetResources() { return resources_; }
    const std::vector<Data::ResourceAddress>& GetResources() const { return resources_; }
    void SetResources(const std::vector<Data::ResourceAddress>& resources) { resources_ = resources; }

private:
    ORVEL_MESSAGE_FIELDS_DECL
    {
        visit("type", self.type_);
        visit("resource", self.resources_);
    }

    // 16 is one past the last kind: what a request without a usable "type" holds.
    BrimbleAPI::ChangeType type_ = BrimbleAPI::ChangeType(16);
    std::vector<Data::ResourceAddress> resources_;
};

class ChangeResponse : public ZorvanMessage, public Interface::IHasChangeStatistics {
public:
    explicit ChangeResponse(BrimbleAPI::ChangeType type);
    explicit ChangeResponse(const ChangeRequest& request);
    ORVEL_MESSAGE_IO_DECL(ChangeResponse)

    BrimbleAPI::MessageStatus GetStatus() const { return status_; }
    void SetStatus(BrimbleAPI::MessageStatus status) { status_ = status; }
    BrimbleAPI::ChangeType GetType() const { return type_; }
    const std::vector<Data::ResourceAddress>& GetResources() const { return resources_; }
    int GetRemainingChangeCount() const { return GetChangeStatistics().GetPendingChangeCount(); }

private:
    ORVEL_MESSAGE_FIELDS_DECL
    {
        visit("status", self.status_);
        visit("type", self.type_);
        visit("resource", self.resources_);
    }

    BrimbleAPI::MessageStatus status_ = BrimbleAPI::MessageStatus(0);
    BrimbleAPI::ChangeType type_ = BrimbleAPI::ChangeType(16);
    std::vector<Data::ResourceAddress> resources_;
};

} // namespace BrimbleMessages
