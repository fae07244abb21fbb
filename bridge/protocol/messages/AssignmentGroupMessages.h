#pragma once

// Assignment groups (members, members-only scroll), ISO output ports and
// self-ISO flags, relay parameters, and DIM membership, name and volume.

#include "messages/KeyAssignmentRecords.h"
#include "messages/MessageBase.h"
#include "messages/ValueRangeFamilies.h"
#include "model/records/ResourceModels.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Kelto::Message {

class AssignmentGroupRequest : public MessageBase<AssignmentGroupRequest, MT::AGRP_RQST, IUsesFunctionIndex> {
public:
    using MessageBase::MessageBase;
    AssignmentGroupRequest() = default;

    const std::vector<FunctionAddress>& GetMembers() const { return members_; }

protected:
    void SerializeBody(uint8_t*& cursor) override;
    bool DeserializeBody(const uint8_t*& cursor) override;

private:
    std::vector<FunctionAddress> members_;
};

class AssignmentGroupSet : public MessageBase<AssignmentGroupSet, MT::AGRP_SET, IUsesFunctionIndex> {
public:
    using MessageBase::MessageBase;
    AssignmentGroupSet() = default;

    void SetDeleteAllFlag(bool deleteAll) { deleteAll_ = deleteAll; }
    bool GetDeleteAllFlag() const { return deleteAll_; }
    void AddMember(const FunctionAddress& member) { added_.push_back(member); }
    void RemoveMember(const FunctionAddress& member) { removed_.push_back(member); }
    const std::vector<FunctionAddress>& GetAddedMembers() const { return added_; }
    const std::vector<FunctionAddress>& GetRemoveMembers() const { return removed_; }

protected:
    void SerializeBody(uint8_t*& cursor) override;

private:
    bool deleteAll_ = false;
    std::vector<FunctionAddress> added_;
    std::vector<FunctionAddress> removed_;
};

class AssignmentGroupSelfRequest
    : public RangeItemsRequest<MessageBase<AssignmentGroupSelfRequest, MT::AGRP_SELF_RQST, IUsesFunctionRange>,
                               FlagItems<>, RangeRefusal::BothZero> {
public:
    using RangeItemsRequest::RangeItemsRequest;
    const std::map<uint16_t, bool>& GetMembersOnlyScrollEnable() const { return GetItems(); }
};

class AssignmentGroupSelfSet
    : public RangeItemsSet<MessageBase<AssignmentGroupSelfSet, MT::AGRP_SELF_SET, IUsesFunctionRange>, FlagItems<>> {
public:
    using RangeItemsSet::RangeItemsSet;
    void SetMembersOnlyScrollEnabled(uint16_t group, bool enabled) { SetItem(group, enabled); }
    const std::map<uint16_t, bool>& GetMembersOnlyScrollEnabled() const { return GetItems(); }
};

class ISORequestExtended
    : public RangeItemsRequest<MessageBase<ISORequestExtended, MT::ISO_RQST_EX, IUsesRange<uint16_t, uint16_t>>,
                               Word16Items<uint16_t>, RangeRefusal::BothZero> {
public:
    using RangeItemsRequest::RangeItemsRequest;
    const std::map<uint16_t, uint16_t>& GetOutputPorts() const { return GetItems(); }
};

class ISOSelfRequestExtended
    : public RangeItemsRequest<MessageBase<ISOSelfRequestExtended, MT::ISO_SLF_RQST_EX, IUsesRange<uint16_t, uint16_t>>,
                               FlagItems<>, RangeRefusal::BothZero> {
public:
    using RangeItemsRequest::RangeItemsRequest;
    const std::map<uint16_t, bool>& GetISOSelfs() const { return GetItems(); }
};

class RelayRequestExtended
    : public MessageBase<RelayRequestExtended, MT::RELAY_RQST_EX, IUsesRange<uint16_t, uint16_t>> {
public:
    using MessageBase::MessageBase;
    RelayRequestExtended() = default;

    const std::map<uint16_t, Kelto::Model::RelayModel>& GetModels() const { return models_; }

protected:
    void SerializeBody(uint8_t*& cursor) override;
    bool DeserializeBody(const uint8_t*& cursor) override;

private:
    std::map<uint16_t, Kelto::Model::RelayModel> models_;
};

class DIMMembershipRequestExtended
    : public MessageBase<DIMMembershipRequestExtended, MT::DIM_MEM_RQST_EX, IUsesDIMIndex, IUsesPortRange> {
public:
    using MessageBase::MessageBase;
    DIMMembershipRequestExtended() = default;

    const std::map<uint16_t, bool>& GetMembership() const { return members_; }

protected:
    void SerializeBody(uint8_t*& cursor) override;
    bool DeserializeBody(const uint8_t*& cursor) override;

private:
    std::map<uint16_t, bool> members_;
};

class DIMNameRequestExtended : public MessageBase<DIMNameRequestExtended, MT::DIM_NAME_RQST_EX, IUsesDIMIndex> {
public:
    static constexpr unsigned int kNameWidth = 8;

    using MessageBase::MessageBase;
    DIMNameRequestExtended() = default;

    const std::string& GetName() const { return name_; }

protected:
    void SerializeBody(uint8_t*& cursor) override;
    bool DeserializeBody(const uint8_t*& cursor) override;

private:
    std::string name_;
};

class DIMVolumeRequestExtended : public MessageBase<DIMVolumeRequestExtended, MT::DIM_VOL_RQST_EX, IUsesDIMIndex> {
public:
    using MessageBase::MessageBase;
    DIMVolumeRequestExtended() = default;

    uint16_t GetVolume() const { return volume_; }

protected:
    void SerializeBody(uint8_t*& cursor) override;
    bool DeserializeBody(const uint8_t*& cursor) override;

private:
    uint16_t volume_ = 0;
};

} // namespace Kelto::Message

// The classes the factory builds from a received frame (messages/MessageClassTable.h).
#define KELTO_MESSAGE_CLASSES_AssignmentGroup(X)                                                                    \
    X(AGRP_RQST, AssignmentGroupRequest)                                                                            \
    X(AGRP_SET, AssignmentGroupSet)                                                                                 \
    X(AGRP_SELF_RQST, AssignmentGroupSelfRequest)                                                                   \
    X(AGRP_SELF_SET, AssignmentGroupSelfSet)                                                                        \
    X(ISO_RQST_EX, ISORequestExtended)                                                                              \
    X(ISO_SLF_RQST_EX, ISOSelfRequestExtended)                                                                      \
    X(RELAY_RQST_EX, RelayRequestExtended)                                                                          \
    X(DIM_MEM_RQST_EX, DIMMembershipRequestExtended)                                                                \
    X(DIM_NAME_RQST_EX, DIMNameRequestExtended)                                                                     \
    X(DIM_VOL_RQST_EX, DIMVolumeRequestExtended)
