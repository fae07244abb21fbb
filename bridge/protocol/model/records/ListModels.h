#pragma once

#include "core/IUsesFunctionIndex.h"
#include "core/Property.h"
#include "model/definitions/IntercomDefinitions.h"
#include "model/records/FlatMap.h"
#include "model/records/FunctionAddressModel.h"
#include "model/records/PackedMap.h"
#include "model/records/RecordEquality.h"

#include <cstdint>
#include <map>
#include <vector>

namespace Kelto {
namespace Model {

// A membership table read from a file: one bit per index.
struct ParticipationPacking {
    static constexpr std::size_t kPlanes = 1;
    static bool Decode(const ParticipationPacking&, const bool bits[kPlanes]) { return bits[0]; }
    friend bool operator==(const ParticipationPacking&, const ParticipationPacking&) { return true; }
};

// Membership of every port or IFB in a list, by index (a std::map
// interface). A list read from a file holds an entry per port: it keeps the
// file's bits until it is changed.
using ParticipationMap = PackedMap<bool, ParticipationPacking>;

// One port's part in a party line.
class PartyLinePortEntryModel {
public:
    Property<bool>& IsMember() { return member_; }
    const Property<bool>& IsMember() const { return member_; }
    Property<bool>& IsTalker() { return talker_; }
    const Property<bool>& IsTalker() const { return talker_; }
    Property<bool>& IsListener() { return listener_; }
    const Property<bool>& IsListener() const { return listener_; }
    Property<bool>& IsTalkerActive() { return talkerActive_; }
    const Property<bool>& IsTalkerActive() const { return talkerActive_; }
    Property<bool>& IsListenerActive() { return listenerActive_; }
    const Property<bool>& IsListenerActive() const { return listenerActive_; }

    void Update(const PartyLinePortEntryModel& other);
    bool IsAnyParameterSet() const;

    auto Tie() const { return std::tie(member_, talker_, listener_, talkerActive_, listenerActive_); }
    ORVEL_MODEL_EQUALITY(PartyLinePortEntryModel)

private:
    Property<bool> member_{false};
    Property<bool> talker_{false};
    Property<bool> listener_{false};
    Property<bool> talkerActive_{false};
    Property<bool> listenerActive_{false};
};

// A party line's ports as a file gives them: a talker and a listener bit per
// port, each given; the member flag is the two ORed, given for every port or,
// in the records of more than 1,024 ports, only for members.
struct PartyLinePacking {
    static constexpr std::size_t kPlanes = 2;
    bool memberGivenForEveryPort = true;

    static PartyLinePortEntryModel Decode(const PartyLinePacking& packing, const bool bits[kPlanes])
    {
        PartyLinePortEntryModel entry;
        entry.IsTalker() = bits[0];
        entry.IsListener() = bits[1];
        const bool member = bits[0] || bits[1];
        if (packing.memberGivenForEveryPort || member) {
            entry.IsMember() = member;
        }
        return entry;
    }
    friend bool operator==(const PartyLinePacking& a, const PartyLinePacking& b)
    {
        return a.memberGivenForEveryPort == b.memberGivenForEveryPort;
    }
};

class PartyLineModel : public IUsesFunctionIndex {
public:
    using IUsesFunctionIndex::IUsesFunctionIndex;
    // An entry per port (a std::map interface): a list read from a file keeps
    // the file's bits until it is changed, then becomes one sorted vector.
    // Inserting or erasing moves entries, so references to entries hold only
    // until the next insert.
    using PortEntryMap = PackedMap<PartyLinePortEntryModel, PartyLinePacking>;

    PortEntryMap& GetPortEntries() { return portEntries_; }
    const PortEntryMap& GetPortEntries() const { return portEntries_; }
    // Creates an empty entry for an absent port.
    PartyLinePortEntryModel& GetPortEntry(uint16_t portIndex) { return portEntries_[portIndex]; }
    // An absent port throws std::out_of_range. By value: a packed list holds
    // no entry objects.
    PartyLinePortEntryModel GetPortEntry(uint16_t portIndex) const { return portEntries_.at(portIndex); }
    Property<bool>& GetLocalTally() { return localTally_; }
    const Property<bool>& GetLocalTally() const { return localTally_; }
    Property<bool>& GetTrunkTally() { return trunkTally_; }
    const Property<bool>& GetTrunkTally() const { return trunkTally_; }

    void Update(const PartyLineModel& other);
    bool IsAnyParameterSet() const;

    auto Tie() const { return std::tie(functionIndex_, portEntries_, localTally_, trunkTally_); }
    ORVEL_MODEL_EQUALITY(PartyLineModel)

private:
    PortEntryMap portEntries_;
    Property<bool> localTally_{false};
    Property<bool> trunkTally_{false};
};

class IFBModel : public IUsesFunctionIndex {
public:
    using IUsesFunctionIndex::IUsesFunctionIndex;

    Property<uint16_t>& GetInputPortIndex() { return inputPortIndex_; }
    const Property<uint16_t>& GetInputPortIndex() const { return inputPortIndex_; }
    Property<uint16_t>& GetOutputPortIndex() { return outputPortIndex_; }
    const Property<uint16_t>& GetOutputPortIndex() const { return outputPortIndex_; }
    Property<uint16_t>& GetListenSourceIndex() { return listenSourceIndex_; }
    const Property<uint16_t>& GetListenSourceIndex() const { return listenSourceIndex_; }
    Property<IntercomDefinitions::DIMGain>& GetDIMLevel() { return dimLevel_; }
    const Property<IntercomDefinitions::DIMGain>& GetDIMLevel() const { return dimLevel_; }
    Property<bool>& GetRemoteTally() { return remoteTally_; }
    const Property<bool>& GetRemoteTally() const { return remoteTally_; }

    void Update(const IFBModel& other);
    bool IsAnyParameterSet() const;

    template <int N = 0> // the tuple is built only where a record is compared or walked
    auto Tie() const
    {
        return DeferredTie<N>(functionIndex_, inputPortIndex_, outputPortIndex_, listenSourceIndex_, dimLevel_,
                              remoteTally_);
    }
    ORVEL_MODEL_EQUALITY(IFBModel)

private:
    Property<uint16_t> inputPortIndex_{0};
    Property<uint16_t> outputPortIndex_{0};
    Property<uint16_t> listenSourceIndex_{0};
    Property<IntercomDefinitions::DIMGain> dimLevel_{IntercomDefinitions::DIMGain::Mute};
    Property<bool> remoteTally_{false};
};

class IFBSpecialListModel : public IUsesFunctionIndex {
public:
    using IUsesFunctionIndex::IUsesFunctionIndex;

    ParticipationMap& GetIFBParticipationList() { return ifbParticipation_; }
    const ParticipationMap& GetIFBParticipationList() const { return ifbParticipation_; }
    Property<bool>& GetRemoteTally() { return remoteTally_; }
    const Property<bool>& GetRemoteTally() const { return remoteTally_; }
    Property<uint16_t>& GetListenSourcePortIndex() { return listenSourcePortIndex_; }
    const Property<uint16_t>& GetListenSourcePortIndex() const { return listenSourcePortIndex_; }

    void Update(const IFBSpecialListModel& other);
    bool IsAnyParameterSet() const;

    auto Tie() const { return std::tie(functionIndex_, ifbParticipation_, remoteTally_, listenSourcePortIndex_); }
    ORVEL_MODEL_EQUALITY(IFBSpecialListModel)

private:
    ParticipationMap ifbParticipation_;
    Property<bool> remoteTally_{false};
    Property<uint16_t> listenSourcePortIndex_{0xFFFF};
};

class SpecialListModel : public IUsesFunctionIndex {
public:
    using IUsesFunctionIndex::IUsesFunctionIndex;

    ParticipationMap& GetPortParticipationList() { return portParticipation_; }
    const ParticipationMap& GetPortParticipationList() const { return portParticipation_; }
    std::map<uint16_t, FunctionAddressModel>& GetGenericFunctions() { return genericFunctions_; }
    const std::map<uint16_t, FunctionAddressModel>& GetGenericFunctions() const { return genericFunctions_; }

    void Update(const SpecialListModel& other);
    bool IsAnyParameterSet() const { return !portParticipation_.empty() || !genericFunctions_.empty(); }

    auto Tie() const { return std::tie(functionIndex_, portParticipation_, genericFunctions_); }
    ORVEL_MODEL_EQUALITY(SpecialListModel)

private:
    ParticipationMap portParticipation_;
    std::map<uint16_t, FunctionAddressModel> genericFunctions_;
};

// A member of an assignment group, with what a change does to it.
class AssignmentGroupMember : public FunctionAddressModel {
public:
    enum class ChangeOperation : uint32_t {
        Add = 0,
        Delete = 1,
    };

    AssignmentGroupMember(uint8_t matrixIndex, IntercomDefinitions::FunctionType functionType, uint16_t functionIndex)
        : FunctionAddressModel(matrixIndex, functionType, functionIndex)
    {
    }

    ChangeOperation change = ChangeOperation::Add;

    friend bool operator==(const AssignmentGroupMember& a, const AssignmentGroupMember& b)
    {
        return static_cast<const FunctionAddressModel&>(a) == static_cast<const FunctionAddressModel&>(b) &&
               a.change == b.change;
    }
    friend bool operator!=(const AssignmentGroupMember& a, const AssignmentGroupMember& b) { return !(a == b); }
};

class AssignmentGroupModel : public IUsesFunctionIndex {
public:
    using IUsesFunctionIndex::IUsesFunctionIndex;

    // Applies the other's members as a list of adds and deletes.
    void Update(const AssignmentGroupModel& other);
    bool IsAnyParameterSet() const { return members.IsSet() || memberOnlyScrollEnable.IsSet(); }

    Property<std::vector<AssignmentGroupMember>> members;
    Property<bool> memberOnlyScrollEnable{false};

    auto Tie() const { return std::tie(functionIndex_, members, memberOnlyScrollEnable); }
    ORVEL_MODEL_EQUALITY(AssignmentGroupModel)
};

} // namespace Model
} // namespace Kelto
